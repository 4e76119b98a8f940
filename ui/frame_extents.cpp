/*
 * Finds the widths of a window's frame. Under X11 it asks the X server for the property the window
 * manager sets and turns device pixels into logical ones; elsewhere it subtracts the window's
 * inner rectangle from its outer one. Either way nullopt means that no frame is known yet, so a
 * caller may ask again.
 */
#include "ui/frame_extents.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace shipmark::ui {

namespace {

// xcb hands out replies allocated with malloc, which the caller must free.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// _NET_FRAME_EXTENTS: left, right, top, bottom, in device pixels.
std::optional<QMargins> announced_extents(xcb_connection_t* connection, xcb_window_t window) {
    static const char kName[] = "_NET_FRAME_EXTENTS";
    // The 1 asks only for an atom that exists already; where no client has made it, the answer is
    // XCB_ATOM_NONE.
    Reply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof kName - 1, kName), nullptr), &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE) return std::nullopt;
    Reply<xcb_get_property_reply_t> property(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, window, atom->atom, XCB_ATOM_CARDINAL, 0, 4), nullptr),
        &std::free);
    // Four values of 32 bits make 16 bytes; a property that is not set comes back with format 0
    // and ends here too.
    if (!property || property->format != 32 || xcb_get_property_value_length(property.get()) != 16)
        return std::nullopt;
    const auto* value = static_cast<const std::uint32_t*>(xcb_get_property_value(property.get()));
    // QMargins takes left, top, right, bottom, hence the order 0, 2, 1, 3.
    return QMargins(static_cast<int>(value[0]), static_cast<int>(value[2]), static_cast<int>(value[1]),
                    static_cast<int>(value[3]));
}

}  // namespace

std::optional<QMargins> frame_extents(QWidget* window) {
    if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>(); x11 && x11->connection()) {
        const auto device = announced_extents(x11->connection(), static_cast<xcb_window_t>(window->winId()));
        if (!device) return std::nullopt;
        const double ratio = window->devicePixelRatioF();
        // At a ratio of 1.5, a border of 5 device pixels is 3.33 logical ones and becomes 4.
        const auto logical = [ratio](int pixels) { return static_cast<int>(std::ceil(pixels / ratio)); };
        return QMargins(logical(device->left()), logical(device->top()), logical(device->right()),
                        logical(device->bottom()));
    }
    const QRect inner = window->geometry(), outer = window->frameGeometry();
    if (inner == outer) return std::nullopt;
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

}  // namespace shipmark::ui
