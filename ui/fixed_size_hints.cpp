/*
 * Writes the window's Motif hints property on X11 from its Qt window flags, leaving resizing out
 * of the functions it lists. The flags become two bit masks, the property's atom is looked up by
 * name, and the property is replaced over the xcb connection Qt itself uses. Without an X11
 * connection or an atom it returns with nothing written.
 */
#include "ui/fixed_size_hints.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>

namespace shipmark::ui {

namespace {

// The Motif window manager hints, as window managers read them.
constexpr std::uint32_t kHintsFunctions = 1u << 0;
constexpr std::uint32_t kHintsDecorations = 1u << 1;
constexpr std::uint32_t kFuncMove = 1u << 2;
constexpr std::uint32_t kFuncMinimize = 1u << 3;
constexpr std::uint32_t kFuncMaximize = 1u << 4;
constexpr std::uint32_t kFuncClose = 1u << 5;
constexpr std::uint32_t kDecorBorder = 1u << 1;
constexpr std::uint32_t kDecorTitle = 1u << 3;
constexpr std::uint32_t kDecorMenu = 1u << 4;
constexpr std::uint32_t kDecorMinimize = 1u << 5;
constexpr std::uint32_t kDecorMaximize = 1u << 6;

}  // namespace

void ask_for_fixed_size(QWidget* window) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) return;
    xcb_connection_t* connection = x11->connection();
    const Qt::WindowFlags flags = window->windowFlags();

    std::uint32_t functions = kFuncMove, decorations = kDecorBorder | kDecorTitle;
    if (flags & Qt::WindowSystemMenuHint) decorations |= kDecorMenu;
    if (flags & Qt::WindowMinimizeButtonHint) {
        functions |= kFuncMinimize;
        decorations |= kDecorMinimize;
    }
    if (flags & Qt::WindowMaximizeButtonHint) {
        functions |= kFuncMaximize;
        decorations |= kDecorMaximize;
    }
    if (flags & Qt::WindowCloseButtonHint) functions |= kFuncClose;
    // The first word tells which of the others count, so the two zeros, whose bits it leaves
    // unset, ask for nothing. With only the close button flagged the words are 3, 4 + 32 = 36, 2 +
    // 8 = 10, 0, 0.
    const std::uint32_t hints[5] = {kHintsFunctions | kHintsDecorations, functions, decorations, 0, 0};

    static const char kName[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof kName - 1, kName), nullptr);
    if (atom == nullptr) return;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()), atom->atom,
                        atom->atom, 32, 5, hints);
    // xcb only queues the request above; without the flush it could still be waiting when the
    // window is mapped.
    xcb_flush(connection);
    std::free(atom);
}

}  // namespace shipmark::ui
