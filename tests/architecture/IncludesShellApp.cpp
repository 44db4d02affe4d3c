#include "shell/App.h"
