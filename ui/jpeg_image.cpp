#include "ui/jpeg_image.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <QtGlobal>

#include <jpeglib.h>

namespace shipmark::ui {

namespace {

// libjpeg's default error handler ends the process; this one jumps back.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void on_error(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1); }
void on_message(j_common_ptr) {}

// Decodes to 32-bit pixels in the layout of QImage::Format_RGB32 (libjpeg-turbo
// writes them directly), in a malloc'd buffer the caller frees. Only
// trivially destructible objects live across the jump.
unsigned char* decode_rgb32(const unsigned char* data, unsigned long size, int* width, int* height) {
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    unsigned char* volatile pixels = nullptr;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = on_error;
    errors.base.output_message = on_message;
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_decompress(&info);
        std::free(pixels);
        return nullptr;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
    jpeg_start_decompress(&info);
    const std::size_t stride = static_cast<std::size_t>(info.output_width) * 4;
    pixels = static_cast<unsigned char*>(std::malloc(stride * info.output_height));
    if (pixels == nullptr) std::longjmp(errors.jump, 1);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    *width = static_cast<int>(info.output_width);
    *height = static_cast<int>(info.output_height);
    jpeg_destroy_decompress(&info);
    return pixels;
}

}  // namespace

QImage decode_jpeg(const QByteArray& data) {
    int width = 0, height = 0;
    unsigned char* pixels = decode_rgb32(reinterpret_cast<const unsigned char*>(data.constData()),
                                         static_cast<unsigned long>(data.size()), &width, &height);
    if (pixels == nullptr) return QImage();
    // The image takes the decoder's buffer over: no copy.
    return QImage(pixels, width, height, width * 4, QImage::Format_RGB32, std::free, pixels);
}

}  // namespace shipmark::ui
