/* SPDX-License-Identifier: MIT */
/* Paints its argument from red to blue as HTML <span>s and streams it to standard output.
 *   cc -std=c99 $(pkg-config --cflags ombrix) gradient.c $(pkg-config --libs ombrix) -o gradient
 *   ./gradient 'Hello, world' */
#include <ombrix.h>

#include <stdio.h>
#include <string.h>

static int to_file(void *context, const char *bytes, size_t length)
{
    return fwrite(bytes, 1, length, (FILE *)context) == length ? 0 : 1;
}

int main(int argc, char **argv)
{
    const ombrix_stop stops[] = {{0xFF0000, 0}, {0x0000FF, 0}};
    ombrix_settings settings = {.size = sizeof settings, .markup = OMBRIX_SPAN, .flags = OMBRIX_BOLD};
    ombrix_error error = {.size = sizeof error};
    char message[512];
    int problem;

    if (argc != 2) {
        fprintf(stderr, "usage: %s TEXT\n", argv[0]);
        return 2;
    }
    settings.stops = stops;
    settings.stop_count = 2;
    problem = ombrix_write(argv[1], strlen(argv[1]), &settings, to_file, stdout, &error);
    if (problem != OMBRIX_OK) {
        ombrix_message(&error, &settings, OMBRIX_ENGLISH, message, sizeof message);
        fprintf(stderr, "gradient: %s\n", message);
        return problem == OMBRIX_STOPPED ? 1 : 2;
    }
    return fflush(stdout) == 0 ? 0 : 1;
}
