// SPDX-License-Identifier: MIT
/* Renders SVG sprites to a PNG exactly as the engine loads them (SDL_image/nanosvg),
 * so the art can be checked without running the app.
 *
 * Usage: svg_preview SCENE.txt OUT.png
 * SCENE.txt: first line "WIDTH HEIGHT R G B" (canvas size in px and background colour),
 * then one sprite per line: "FILE X Y ANGLE SCALEX SCALEY PIVOTX PIVOTY"
 * X/Y: canvas px where the pivot lands; ANGLE: degrees counter-clockwise;
 * PIVOTX/PIVOTY: px from the sprite's top-left. Lines are drawn in order. */
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>
#include <string.h>

static int DrawSprite(SDL_Renderer *renderer, const char *file, double x, double y, double angle,
                      double scaleX, double scaleY, double pivotX, double pivotY) {
    SDL_Surface *image = IMG_Load(file);
    if (!image) {
        fprintf(stderr, "svg_preview: cannot load %s: %s\n", file, IMG_GetError());
        return 0;
    }
    SDL_Texture *texture = SDL_CreateTextureFromSurface(renderer, image);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    double absX = scaleX < 0 ? -scaleX : scaleX;
    double absY = scaleY < 0 ? -scaleY : scaleY;
    /* A mirrored sprite keeps its pivot on the same image point. */
    double pivotOnScreenX = (scaleX < 0 ? image->w - pivotX : pivotX) * absX;
    double pivotOnScreenY = (scaleY < 0 ? image->h - pivotY : pivotY) * absY;
    SDL_FRect target = {(float)(x - pivotOnScreenX), (float)(y - pivotOnScreenY),
                        (float)(image->w * absX), (float)(image->h * absY)};
    SDL_FPoint centre = {(float)pivotOnScreenX, (float)pivotOnScreenY};
    int flip = (scaleX < 0 ? SDL_FLIP_HORIZONTAL : 0) | (scaleY < 0 ? SDL_FLIP_VERTICAL : 0);
    /* SDL turns clockwise on screen; the scene file is counter-clockwise like the engine. */
    SDL_RenderCopyExF(renderer, texture, NULL, &target, -angle, &centre, (SDL_RendererFlip)flip);
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(image);
    return 1;
}

int main(int argc, char **argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: %s SCENE.txt OUT.png\n", argv[0]);
        return 2;
    }
    FILE *scene = fopen(argv[1], "r");
    if (!scene) {
        fprintf(stderr, "svg_preview: cannot open %s\n", argv[1]);
        return 1;
    }
    int width = 0, height = 0, red = 0, green = 0, blue = 0;
    if (fscanf(scene, "%d %d %d %d %d", &width, &height, &red, &green, &blue) != 5) {
        fprintf(stderr, "svg_preview: bad header in %s\n", argv[1]);
        return 1;
    }
    SDL_Surface *canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer *renderer = SDL_CreateSoftwareRenderer(canvas);
    SDL_SetRenderDrawColor(renderer, red, green, blue, 255);
    SDL_RenderClear(renderer);
    char file[1024];
    double x, y, angle, scaleX, scaleY, pivotX, pivotY;
    int failures = 0;
    while (fscanf(scene, "%1023s %lf %lf %lf %lf %lf %lf %lf", file, &x, &y, &angle, &scaleX, &scaleY,
                  &pivotX, &pivotY) == 8) {
        failures += !DrawSprite(renderer, file, x, y, angle, scaleX, scaleY, pivotX, pivotY);
    }
    fclose(scene);
    SDL_RenderPresent(renderer);
    if (IMG_SavePNG(canvas, argv[2]) != 0) {
        fprintf(stderr, "svg_preview: cannot save %s: %s\n", argv[2], IMG_GetError());
        failures++;
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(canvas);
    return failures ? 1 : 0;
}
