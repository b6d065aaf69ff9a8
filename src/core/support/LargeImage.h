#pragma once
// Pictures and maps of a whole canvas: a 2A0 canvas is 70 million pixels, and its picture alone
// 280 MB. Such images are taken in huge pages where the system offers them on request, so the
// first writing of the image costs a few hundred page faults instead of some seventy thousand.

#include <QImage>

// An image of the given size and format, not initialised (as QImage(width, height, format)).
// Small images are ordinary QImages; a failed allocation gives a null image.
QImage NewLargeImage(int width, int height, QImage::Format format);
