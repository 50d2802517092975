/*
 * Gives a newly created image box its design's picture, if it has one.
 */
#include "Image.h"

namespace forms {

void Image::build(ImageWidget& widget) {
    if (design()->picture)
        widget.setPicture(design()->picture());
}

} // namespace forms
