// stb_image_write's code for the browser build's screenshots (the window links Debian's libstb).
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
