// Decoding of the window's background picture with libjpeg.
#pragma once

#include <QByteArray>
#include <QImage>

namespace shipmark::ui {

// The decoded picture in QImage::Format_RGB32, the format the window paints
// fastest, or a null image when the data is not a JPEG image libjpeg can read.
QImage decode_jpeg(const QByteArray& data);

}  // namespace shipmark::ui
