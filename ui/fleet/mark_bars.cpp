/*
 * Paints the fleet table's cells and makes their editors. A cell for which the model gives a share
 * under kBarRole gets a bar beneath its text, in the colour bar_colour finds for its column; the
 * rest are left to Qt's standard delegate.
 */
#include "ui/fleet/mark_bars.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>

#include <limits>

#include "ui/fleet/fleet_model.h"
#include "form/fleet_table.h"

namespace shipmark::ui {

QColor bar_colour(int column) {
    if (column < 0 || column >= static_cast<int>(form::kFleetColumns.size())) return {};
    const auto colour = form::mark_colour(form::kFleetColumns[static_cast<std::size_t>(column)].cell);
    const auto kind = form::kFleetColumns[static_cast<std::size_t>(column)].kind;
    if (!colour || (kind != form::FleetColumn::mark && kind != form::FleetColumn::total)) return {};
    return QColor(colour->r, colour->g, colour->b);
}

void MarkBars::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QVariant share = index.data(FleetModel::kBarRole);
    if (share.isValid()) {
        // The bar first, light enough that the text stays readable on it.
        QStyleOptionViewItem plain = option;
        // The text is taken out before the style draws the cell, so that background and selection
        // come first, then the bar, then the text on top. Left in, it would lie under the bar and
        // be drawn twice.
        initStyleOption(&plain, index);
        const QString text = plain.text;
        plain.text.clear();
        QStyle* style = plain.widget ? plain.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, plain.widget);
        QColor colour = bar_colour(index.column());
        colour.setAlpha(110);
        const QRect area = option.rect.adjusted(2, 3, -2, -3);
        // A cell 104 pixels wide leaves an area of 100; a share of 0.25 fills 25 of them from the
        // left, fractions cut off.
        painter->fillRect(QRect(area.topLeft(), QSize(static_cast<int>(area.width() * share.toDouble()), area.height())),
                          colour);
        painter->setPen(option.palette.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                   : QPalette::Text));
        painter->drawText(option.rect.adjusted(4, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, text);
        return;
    }
    QStyledItemDelegate::paint(painter, option, index);
}

QWidget* MarkBars::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    // A QLineEdit stops at 32767 characters by default.
    if (auto* line = qobject_cast<QLineEdit*>(editor)) line->setMaxLength(std::numeric_limits<int>::max());
    return editor;
}

}  // namespace shipmark::ui
