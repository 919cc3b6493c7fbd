#include "cashbook/bankilis_view.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "cashbook/ablakresz.h"
#include "shell/controlsource.h"
#include "shell/globals.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"
#include "shell/sajtextbox.h"

namespace vexo::cashbook {

namespace {

Date datum(const shell::sajtextbox* box) {
    Value v = box->value();
    return v.type() == ValueType::Date ? v.date() : Date();
}

}  // namespace

shell::KimutatasLeiras bankilis::leiras() {
    const char* maszk = "9 999 999 999";
    shell::KimutatasLeiras l;
    l.nev = "bankilis";
    l.cim = "Pénzforgalmi lista";
    l.hazon = 20;
    l.oszlopok = {{"Sorsz.", "sorszam", "", 55, false, true},      {"Dátum", "datum", "", 85, false, true},
                  {"Bizonylatszám", "bizszam", "", 120, false, true}, {"Szöveg", "szoveg", "", 180, false, true},
                  {"Jóváírás", "jovairas", maszk, 100, false, true},  {"Terhelés", "terheles", maszk, 100, false, true},
                  {"Egyenleg", "egyenleg", maszk, 100, false, true}};
    l.nyomtatas = "bankilis";
    l.export_nev = "Pénzforgalmi_lista_";
    l.szelesseg = 860;
    l.magassag = 520;
    return l;
}

bankilis::bankilis(Bankilis& model, QWidget* parent)
    : shell::kimutatas(
          leiras(), model.munka(),
          [this](const shell::Period&, const Halad& h) -> Result<bool> {
              VEXO_TRY(model_.futtat(size_t(std::max(0, hely_->currentIndex())), datum(dattol_), datum(datig_), h));
              return true;
          },
          parent),
      model_(model) {
    hely_ = new QComboBox(this);
    hely_->setObjectName("penztar");
    for (const Penztar& p : model_.penztarak()) hely_->addItem(shell::qs(p.nev));
    if (hely_->count() > 0) hely_->setCurrentIndex(0);
    auto datumdoboz = [this](const Date& d, const char* nev) {
        auto* b = new shell::sajtextbox(this);
        b->setObjectName(nev);
        b->bind(std::make_shared<shell::ValueSource>(Value(d)));
        b->setFormat("K");
        return b;
    };
    dattol_ = datumdoboz(model_.elso(), "dattol");
    datig_ = datumdoboz(model_.utolso(), "datig");
    auto* g = new QGridLayout;
    g->addWidget(cimke("&Pénzforgalom helye:", hely_, this), 0, 0);
    g->addWidget(hely_, 0, 1);
    g->addWidget(cimke("Dátum&tól:", dattol_, this), 1, 0);
    g->addWidget(dattol_, 1, 1);
    g->addWidget(cimke("Dátum&ig:", datig_, this), 2, 0);
    g->addWidget(datig_, 2, 1);
    sajat()->insertLayout(0, g);
    nyomtatas_elott = [this] {
        int i = hely_->currentIndex();
        shell::globals().idoszak = i >= 0 && size_t(i) < model_.penztarak().size() ? model_.penztarak()[size_t(i)].nev : "";
    };
    setTabOrder(hely_, dattol_);
    setTabOrder(dattol_, datig_);
}

void bankilis::run(QWidget* parent) {
    shell::Globals& g = shell::globals();
    auto m = Bankilis::nyit(g.hova, g.hovape);
    if (!megnyitva(m)) return;
    bankilis form(*m, parent);
    if (g.ablmaxim) form.showMaximized();
    form.exec();
}

}  // namespace vexo::cashbook
