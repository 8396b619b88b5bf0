// The one definition of stb_perlin's functions for the sprite generator.
#define STB_PERLIN_IMPLEMENTATION
#include <stb_perlin.h>
