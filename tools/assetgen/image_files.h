// Encoding pictures as the files the game reads: PNG, JPEG and ICO (Windows icon with a 32-bit
// bitmap inside, the form SDL2_image reads for both the window icon and the pointer cursor).
#pragma once

#include <string>
#include <vector>

#include "canvas.h"

// PNG with alpha (4 channels) or without (3).
std::string encode_png(const Canvas& canvas, int channels = 4);
// Baseline JPEG; quality 1 to 100.
std::string encode_jpeg(const Canvas& canvas, int quality);
// One icon per picture, each at most 256 x 256, 32-bit colour with an alpha channel.
std::string encode_ico(const std::vector<const Canvas*>& pictures);
