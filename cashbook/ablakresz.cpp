/*
 * Holds small helpers for the cash book's windows: an error box for a failed status, a caption
 * tied to its control, and a style callback for grid rows.
 */
#include "cashbook/ablakresz.h"

#include <QColor>
#include <QFont>
#include <QLabel>

#include "shell/kimutatas_view.h"

namespace vexo::cashbook {

void hibat_mutat(const Status& st, shell::Prompter& p, std::string_view cim) {
    if (!st.ok() && st.error().kind != ErrorKind::Cancelled) p.message(shell::Ikon::Hiba, cim, st.error().message);
}

QLabel* cimke(const char* szoveg, QWidget* buddy, QWidget* parent) {
    auto* l = new QLabel(QString::fromUtf8(szoveg), parent);
    if (buddy) l->setBuddy(buddy);
    return l;
}

void szamozatlan_kek_dolt(shell::KimutatasRacs& racs) {
    // The callback keeps a reference to the grid, so the grid must outlive it; `sorszam` 0 gets
    // the style, 12 or a non-numeric value none.
    racs.modell().set_style([&racs](int row, int, int role) -> QVariant {
        if (role != Qt::FontRole && role != Qt::ForegroundRole) return {};
        Value v = racs.lista().mezo(row, "sorszam");
        if (!v.is_numeric() || !v.as_decimal().is_zero()) return {};
        if (role == Qt::ForegroundRole) return QColor(Qt::blue);
        QFont f;
        f.setItalic(true);
        return f;
    });
}

}  // namespace vexo::cashbook
