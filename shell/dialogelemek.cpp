#include "shell/dialogelemek.h"

#include <QLabel>
#include <QPushButton>

namespace vexo::shell {

QPushButton* nyomogomb(const QString& felirat, QWidget* parent, bool alap) {
    auto* b = new QPushButton(felirat, parent);
    if (alap)
        b->setDefault(true);
    else
        b->setAutoDefault(false);
    return b;
}

QPushButton* nevesitett_gomb(QWidget* parent, const char* nev, const QString& felirat, const QString& tipp, bool alap) {
    QPushButton* b = nyomogomb(felirat, parent, alap);
    b->setObjectName(nev);
    if (!tipp.isEmpty()) b->setToolTip(tipp);
    return b;
}

QLabel* felkover_cimke(const QString& szoveg, QWidget* parent, double nagyitas) {
    auto* l = new QLabel(szoveg, parent);
    QFont f = l->font();
    f.setBold(true);
    if (nagyitas != 1.0) f.setPointSizeF(f.pointSizeF() * nagyitas);
    l->setFont(f);
    return l;
}

}  // namespace vexo::shell
