#include "vat/afasorrend_view.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/bovito.h"
#include "shell/globals.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"

namespace vexo::vat {

using shell::qs;

afasorrend::afasorrend(Afasorrend& model, QWidget* parent) : QDialog(parent), m_(model) {
    setObjectName("afasorrend");
    setWindowTitle(QStringLiteral("ÁFA sorrend"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* fo = new QVBoxLayout(this);
    lista_ = new QListWidget(this);
    lista_->setObjectName("List1");
    lista_->setDragDropMode(QAbstractItemView::InternalMove);
    lista_->setDefaultDropAction(Qt::MoveAction);
    fo->addWidget(lista_);
    auto* g = new QHBoxLayout;
    mentes_ = new QPushButton(QStringLiteral("&Mentés"), this);
    mentes_->setDefault(true);
    auto* kilep = new QPushButton(QStringLiteral("&Kilépés"), this);
    g->addWidget(mentes_);
    g->addWidget(kilep);
    fo->addLayout(g);
    connect(kilep, &QPushButton::clicked, this, &QDialog::reject);
    connect(mentes_, &QPushButton::clicked, this, [this] { ment(); });
    mutat();
}

void afasorrend::mutat() {
    lista_->clear();
    for (const auto& t : m_.lista()) {
        auto* i = new QListWidgetItem(qs(t.afanev), lista_);
        i->setData(Qt::UserRole, t.recno);
    }
    lista_->setCurrentRow(0);
}

void afasorrend::ment() {
    // The list's order as the user left it, item by item (each stands for its record).
    std::vector<uint32_t> rend;
    for (int i = 0; i < lista_->count(); ++i) rend.push_back(lista_->item(i)->data(Qt::UserRole).toUInt());
    for (size_t hova = 0; hova < rend.size(); ++hova)
        for (size_t honnan = hova; honnan < m_.lista().size(); ++honnan)
            if (m_.lista()[honnan].recno == rend[hova]) {
                m_.mozgat(int(honnan), int(hova));
                break;
            }
    Status st = m_.ment();
    if (!st.ok()) {
        shell::QtPrompter(this).message(shell::Ikon::Hiba, shell::kCimHiba, st.error().message);
        return;
    }
    // The names of the rates in their new places at once, as afanevfelt reads them (the table
    // itself stays held here).
    shell::Globals& g = shell::globals();
    for (size_t i = 0; i < g.afanevtomb.size(); ++i) g.afanevtomb[i] = i < m_.lista().size() ? m_.lista()[i].afanev : "";
    mutat();
}

void afasorrend::run(QWidget* parent) {
    shell::Globals& g = shell::globals();
    auto m = Afasorrend::nyit(shell::afak_tabla(g.ev));
    if (!m) {
        shell::QtPrompter(parent).message(shell::Ikon::Figyelmeztetes, "ÁFA sorrend", m.error().message);
        return;
    }
    afasorrend w(*m, parent);
    w.exec();
}

}  // namespace vexo::vat
