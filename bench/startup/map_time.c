/* Starts a program and reports how long it took until its first top-level window was
 * mapped on the X display, and its peak resident memory at that moment. */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

/* The monotonic clock is not moved by changes to the system time, so the difference of two
   readings is real elapsed time. */
static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

/* VmHWM is the kernel's high-water mark of the process's resident memory, in kB. The result is -1
   when the status file cannot be opened or has no such line. */
static long peak_rss_kb(pid_t pid) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE* f = fopen(path, "r");
    if (!f) return -1;
    char line[256];
    long kb = -1;
    while (fgets(line, sizeof line, f)) {
        if (strncmp(line, "VmHWM:", 6) == 0) kb = strtol(line + 6, NULL, 10);
    }
    fclose(f);
    return kb;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: map_time PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "map_time: no X display\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    /* The server must have handled the event request before the fork, or an early map could go
       unreported. */
    XSync(display, False);

    const double start = now_ms();
    pid_t pid = fork();
    if (pid == 0) {
        /* execvp returns only on failure; _exit then skips the exit handlers and buffers inherited
           from the parent. */
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    double mapped = -1;
    const double deadline = start + 10000;
    while (now_ms() < deadline) {
        /* XPending does not block, so the deadline and the child's exit are still checked while no
           event arrives. */
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && mapped < 0) mapped = now_ms();
        }
        if (mapped >= 0) break;
        if (waitpid(pid, NULL, WNOHANG) == pid) break;
        usleep(200);
    }
    /* Read before the kill, because a dead process no longer reports its memory. */
    const long rss = peak_rss_kb(pid);
    kill(pid, SIGKILL);
    waitpid(pid, NULL, 0);
    if (mapped < 0) {
        fprintf(stderr, "map_time: no window was mapped\n");
        return 1;
    }
    printf("%.1f %ld\n", mapped - start, rss);
    return 0;
}
