#include "ui/fleet/shown_name.h"

namespace shipmark::ui {

QString shown_name(std::string_view name) {
    // At most so many bytes are decoded: a name of a megabyte costs nothing.
    constexpr std::size_t kMostBytes = 4 * kShownNameCharacters;
    QString text = QString::fromUtf8(name.data(), static_cast<qsizetype>(std::min(name.size(), kMostBytes)));
    bool cut = name.size() > kMostBytes;
    if (text.size() > kShownNameCharacters) {
        text.truncate(kShownNameCharacters);
        if (text.back().isHighSurrogate()) text.chop(1);
        cut = true;
    }
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator ||
            c.isNonCharacter())
            c = QChar::ReplacementCharacter;
    if (cut) text += QChar(0x2026);
    return QChar(0x2068) + text + QChar(0x2069);  // first strong isolate ... pop directional isolate
}

QString shown_name_as_html(std::string_view name) { return shown_name(name).toHtmlEscaped(); }

}  // namespace shipmark::ui
