#include "assets/nezet.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>

#include "shell/gridmodel.h"

namespace vexo::assets {

namespace {

class F2Kulcs : public QObject {
public:
    F2Kulcs(QObject* parent, std::function<void()> f) : QObject(parent), f_(std::move(f)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2) {
            f_();
            return true;
        }
        return QObject::eventFilter(watched, e);
    }

private:
    std::function<void()> f_;
};

}  // namespace

void f2_valaszt(QWidget* doboz, std::function<void()> valaszt) {
    doboz->installEventFilter(new F2Kulcs(doboz, std::move(valaszt)));
}

QTableView* olvaso_racs(QWidget* parent, shell::GridModel& model, const char* nev) {
    model.set_read_only(true);
    auto* racs = new QTableView(parent);
    racs->setObjectName(nev);
    shell::GridDelegate::install(racs, model);
    racs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    racs->setSelectionBehavior(QAbstractItemView::SelectRows);
    racs->setSelectionMode(QAbstractItemView::SingleSelection);
    return racs;
}

}  // namespace vexo::assets
