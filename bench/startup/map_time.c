/* Starts a program and reports how long it took until its first top-level window was
 * mapped on the X display, and its peak resident memory at that moment. With -l it also waits
 * for the program's first line on standard output and reports when that came (the game's
 * --report-screens prints the splash's name once its first frame is drawn). */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <fcntl.h>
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
    const int wait_for_line = argc > 1 && strcmp(argv[1], "-l") == 0;
    if (wait_for_line) {
        --argc;
        ++argv;
    }
    if (argc < 2) {
        fprintf(stderr, "usage: map_time [-l] PROGRAM [ARGS...]\n");
        return 2;
    }
    int out[2] = {-1, -1};
    if (wait_for_line && pipe(out) != 0) {
        perror("map_time: pipe");
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "map_time: no X display\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const double start = now_ms();
    pid_t pid = fork();
    if (pid == 0) {
        if (wait_for_line) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
        }
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    double mapped = -1;
    double line = wait_for_line ? -1 : 0;
    if (wait_for_line) {
        close(out[1]);
        fcntl(out[0], F_SETFL, O_NONBLOCK);
    }
    const double deadline = start + 10000;
    while (now_ms() < deadline) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && mapped < 0) mapped = now_ms();
        }
        char buffer[256];
        ssize_t got;
        while (line < 0 && (got = read(out[0], buffer, sizeof buffer)) > 0) {
            if (memchr(buffer, '\n', (size_t)got)) line = now_ms();
        }
        if (mapped >= 0 && line >= 0) break;
        if (waitpid(pid, NULL, WNOHANG) == pid) break;
        usleep(200);
    }
    const long rss = peak_rss_kb(pid);
    kill(pid, SIGKILL);
    waitpid(pid, NULL, 0);
    if (mapped < 0) {
        fprintf(stderr, "map_time: no window was mapped\n");
        return 1;
    }
    if (wait_for_line) {
        if (line < 0) {
            fprintf(stderr, "map_time: no line came\n");
            return 1;
        }
        printf("%.1f %ld %.1f\n", mapped - start, rss, line - start);
    } else {
        printf("%.1f %ld\n", mapped - start, rss);
    }
    return 0;
}
