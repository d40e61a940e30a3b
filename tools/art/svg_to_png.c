// SPDX-License-Identifier: MIT
/* Rasterizes an SVG to a square PNG with its transparency, through SDL_image (nanosvg), the loader the
 * engine draws sprites with: the desktop icons look as the app's own pictures do.
 *
 * Usage: svg_to_png IN.svg SIZE OUT.png */
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char **argv) {
    if (argc != 4 || atoi(argv[2]) < 1) {
        fprintf(stderr, "usage: svg_to_png IN.svg SIZE OUT.png\n");
        return 2;
    }
    int size = atoi(argv[2]);
    SDL_RWops *file = SDL_RWFromFile(argv[1], "rb");
    SDL_Surface *image = file ? IMG_LoadSizedSVG_RW(file, size, size) : NULL;
    if (file) SDL_RWclose(file);
    if (!image || IMG_SavePNG(image, argv[3]) != 0) {
        fprintf(stderr, "svg_to_png: %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    SDL_FreeSurface(image);
    return 0;
}
