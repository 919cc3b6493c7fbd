/*
 * Fills a parentless row layout from left to right.
 */
#include "shell/sorba.h"

#include <QHBoxLayout>
#include <QWidget>

namespace vexo::shell {

QHBoxLayout* sorba(std::initializer_list<QWidget*> bal, std::initializer_list<QWidget*> jobb) {
    auto* sor = new QHBoxLayout;
    for (QWidget* w : bal)
        if (w) sor->addWidget(w);
    // Added even when `jobb` is empty, so the left controls don't spread out.
    sor->addStretch();
    for (QWidget* w : jobb)
        if (w) sor->addWidget(w);
    return sor;
}

}  // namespace vexo::shell
