// The windows of the employee register and of the multi-select.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "payrollcore/employees/alkalmbe.h"
#include "shell/globals.h"
#include "shell/helpers.h"
#include "shell/kodkiv_view.h"
#include "shell/pipadelegate.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"
#include "shell/torzs_view.h"
#include "shell/ugyfeltabla.h"
#include "shell/workspace.h"

namespace vexo::payroll {

using shell::qs;

namespace {

// Where a control stands in a page's grid: its own cell, or that of the box holding it with its
// picker button. False when the grid does not hold it.
bool racs_helye(QGridLayout* racs, QWidget* w, int& sor, int& oszlop) {
    for (QWidget* x = w; x && racs; x = x->parentWidget()) {
        const int idx = racs->indexOf(x);
        if (idx < 0) continue;
        int rs = 0, cs = 0;
        racs->getItemPosition(idx, &sor, &oszlop, &rs, &cs);
        return true;
    }
    return false;
}

QWidget* active() { return QApplication::activeWindow(); }

// The caption label that stands beside a control.
QLabel* felirat(shell::torzskez& f, std::string_view mezo) {
    QWidget* w = f.vezerlo(mezo);
    if (!w) return nullptr;
    for (QLabel* l : f.findChildren<QLabel*>())
        if (l->buddy() == w) return l;
    return nullptr;
}

class AlknykijDialog : public QDialog {
public:
    // With `t1041` the dialog `alknykij41`: the record kind and the old-FEOR tick below the grid.
    AlknykijDialog(const std::vector<AlkSor>& sorok, Kijeloles& kij, shell::Globals& g, QWidget* parent,
                   const AlknykijMod& mod, T1041Valasztas* t1041 = nullptr)
        : QDialog(parent), m_(sorok, kij, shell::today(), mod.legfeljebb), g_(g), mod_(mod), t1041_(t1041) {
        setWindowTitle(qs(mod.cim));
        setModal(true);
        setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
        auto* v = new QVBoxLayout(this);
        racs_ = new QTableWidget(this);
        racs_->setObjectName("racs");
        racs_->setItemDelegate(new shell::PipaDelegate(racs_));
        racs_->setColumnCount(6);
        racs_->setHorizontalHeaderLabels({QStringLiteral("Nyomtat"), QStringLiteral("Név"), QStringLiteral("Törzsszám"),
                                          QStringLiteral("Adóazon."), QStringLiteral("Alk.min."),
                                          QStringLiteral("Jogv.ssz.")});
        racs_->verticalHeader()->hide();
        racs_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        racs_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        v->addWidget(racs_, 1);
        auto* h = new QHBoxLayout;
        auto* tl = new QLabel(QStringLiteral("Törzsszám:"), this);
        torzsszam_ = new QLineEdit(this);
        torzsszam_->setObjectName("torzsszam");
        torzsszam_->setMaxLength(12);
        tl->setBuddy(torzsszam_);
        kilepett_ = new QCheckBox(QStringLiteral("&Kilépettek kihagyása"), this);
        kilepett_->setChecked(true);
        egysz_ = new QCheckBox(QStringLiteral("Egyszerűsített fogl. kihagyása"), this);
        egysz_->setChecked(true);
        h->addWidget(tl);
        h->addWidget(torzsszam_);
        h->addWidget(kilepett_);
        h->addWidget(egysz_);
        v->addLayout(h);
        if (t1041_) {
            auto* t = new QHBoxLayout;
            t->addWidget(new QLabel(QStringLiteral("Bejelentés:"), this));
            kezdet_ = new QRadioButton(QStringLiteral("Biztosítás k&ezdete"), this);
            kezdet_->setObjectName("kezdet");
            vege_ = new QRadioButton(QStringLiteral("Biztosítás &vége"), this);
            vege_->setObjectName("vege");
            (t1041_->uvagyv == 1 ? kezdet_ : vege_)->setChecked(true);
            feor_ = new QCheckBox(QStringLiteral("Régi &FEOR átadása"), this);
            feor_->setObjectName("feoratad");
            feor_->setChecked(t1041_->feoratad);
            t->addWidget(kezdet_);
            t->addWidget(vege_);
            t->addWidget(feor_);
            t->addStretch();
            v->addLayout(t);
        }
        auto* b = new QHBoxLayout;
        auto* mind = new QPushButton(QStringLiteral("&Mindet kijelöli"), this);
        auto* torol = new QPushButton(QStringLiteral("M&indet törli"), this);
        auto* tovabb = new QPushButton(QStringLiteral("&Tovább"), this);
        auto* megsem = new QPushButton(QStringLiteral("Mégsem"), this);
        mind->setObjectName("mind");
        torol->setObjectName("torol");
        tovabb->setObjectName("tovabb");
        megsem->setObjectName("megsem");
        tovabb->setDefault(true);
        auto* pl = new QLabel(QStringLiteral("&Példányszám:"), this);
        peldany_ = new QSpinBox(this);
        peldany_->setRange(1, 9);
        peldany_->setValue(std::clamp(g.peldanyszam, 1, 9));
        pl->setBuddy(peldany_);
        pl->setVisible(g.kellpeldanyszam);
        peldany_->setVisible(g.kellpeldanyszam);
        for (QWidget* w : std::initializer_list<QWidget*>{mind, torol, pl, peldany_, tovabb, megsem}) b->addWidget(w);
        v->addLayout(b);
        connect(torzsszam_, &QLineEdit::textEdited, this, [this](const QString& t) {
            const QString up = t.toUpper();
            if (up != t) torzsszam_->setText(up);
            m_.set_torzsszam(up.toStdString());
            frissit();
        });
        connect(kilepett_, &QCheckBox::toggled, this, [this](bool on) {
            m_.set_kilepettek(on);
            frissit();
        });
        connect(egysz_, &QCheckBox::toggled, this, [this](bool on) {
            m_.set_egyszerusitett(on);
            frissit();
        });
        connect(mind, &QPushButton::clicked, this, [this] {
            torzsszam_->clear();
            if (!m_.mindet_kijelol()) tobb();
            frissit();
        });
        connect(torol, &QPushButton::clicked, this, [this] {
            m_.mindet_torol();
            frissit();
        });
        connect(tovabb, &QPushButton::clicked, this, [this] {
            if (peldany_->isVisible()) g_.peldanyszam = peldany_->value();
            if (t1041_) {
                t1041_->uvagyv = kezdet_->isChecked() ? 1 : 2;
                t1041_->feoratad = feor_->isChecked();
            }
            accept();
        });
        connect(megsem, &QPushButton::clicked, this, [this] {
            m_.megsem();
            reject();
        });
        connect(racs_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
            if (it->column() != 0 || frissul_) return;
            if (!m_.jelol(size_t(it->row()), it->checkState() == Qt::Checked)) {
                tobb();
                frissit();
            }
        });
        if (mod.szurok) {
            m_.szabaly();
        } else {
            // The picker of relationships: the rows ticked as given, every row may be ticked.
            m_.kapcsolok().kilepettek_kihagyasa = false;
            m_.kapcsolok().egyszerusitett_kihagyasa = false;
            for (QWidget* w : std::initializer_list<QWidget*>{tl, torzsszam_, kilepett_, egysz_}) w->hide();
        }
        frissit();
        resize(720, 480);
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Escape) {
            m_.megsem();
            reject();
            return;
        }
        QDialog::keyPressEvent(e);
    }

private:
    void tobb() {
        if (!mod_.tobb_uzenet.empty())
            shell::control_prompter().message(shell::Ikon::Figyelmeztetes, mod_.cim, mod_.tobb_uzenet);
    }
    void frissit() {
        frissul_ = true;
        const auto& s = m_.sorok();
        racs_->setRowCount(int(s.size()));
        for (size_t i = 0; i < s.size(); ++i) {
            auto* tick = new QTableWidgetItem;
            tick->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
            tick->setCheckState(m_.jelolt(i) ? Qt::Checked : Qt::Unchecked);
            racs_->setItem(int(i), 0, tick);
            const std::string cells[] = {s[i].adat.nev, s[i].adat.torzsszam, s[i].adoazon, s[i].adat.alkmin, s[i].jogvssz};
            for (int c = 0; c < 5; ++c) racs_->setItem(int(i), c + 1, new QTableWidgetItem(qs(cells[c])));
        }
        if (!s.empty()) racs_->setCurrentCell(0, 0);
        frissul_ = false;
    }

    Alknykij m_;
    shell::Globals& g_;
    AlknykijMod mod_;
    QTableWidget* racs_;
    QLineEdit* torzsszam_;
    QCheckBox *kilepett_, *egysz_;
    QSpinBox* peldany_;
    T1041Valasztas* t1041_;
    QRadioButton *kezdet_ = nullptr, *vege_ = nullptr;
    QCheckBox* feor_ = nullptr;
    bool frissul_ = false;
};

// The registers up to 2009: the refund buttons of 2009 and the Start captions that follow the
// record (the leave buttons are the fields' own).
void epit_09(Alkalmbe& a, shell::torzskez& f) {
    QPushButton* kiszamit = nullptr;
    QPushButton* csoportos = nullptr;
    if (a.ev().szjavi && f.lap(alk::rSzja)) {
        QGridLayout* r = f.racs(alk::rSzja);
        kiszamit = new QPushButton(QStringLiteral("Kiszámít"), f.lap(alk::rSzja));
        kiszamit->setObjectName("szjavi_kiszamit");
        kiszamit->setToolTip(QStringLiteral("A VISSZATÉRÍTENDŐ SZJA KISZÁMÍTÁSA A KIVÁLASZTOTT ALKALMAZOTTNÁL"));
        csoportos = new QPushButton(QStringLiteral("Visszatérítendő összeg csoportos kiszámítása"), f.lap(alk::rSzja));
        csoportos->setObjectName("szjavi_csoportos");
        csoportos->setToolTip(QStringLiteral("A VISSZATÉRÍTENDŐ SZJA KISZÁMÍTÁSA AZ ÖSSZES ALKALMAZOTTNÁL"));
        const int sor = r->rowCount();
        r->addWidget(kiszamit, sor, 0);
        r->addWidget(csoportos, sor, 1);
        QObject::connect(kiszamit, &QPushButton::clicked, &f, [&a, &f] {
            (void)a.szjavi_kiszamit();
            f.model().frissit();
            f.fokusz({alk::rSzja, "vtszja"});
        });
        QObject::connect(csoportos, &QPushButton::clicked, &f, [&a, &f] {
            (void)a.szjavi_csoportos();
            f.model().frissit();
            if (f.lista()) f.lista()->setFocus();
        });
    }
    QLabel* s1 = felirat(f, "start1kat");
    QLabel* s2 = felirat(f, "start2kat");
    a.torzs().add_frissites([&a, s1, s2, kiszamit, csoportos] {
        const bool extra = a.torzs().logikai("startkare");
        if (s1) s1->setText(extra ? QStringLiteral("0 %-os járulékkedvezmény határideje:")
                                  : QStringLiteral("15 %-os járulékkedvezmény határideje:"));
        if (s2) s2->setText(extra ? QStringLiteral("15 %-os járulékkedvezmény határideje:")
                                  : QStringLiteral("25 %-os járulékkedvezmény határideje:"));
        const bool edit = a.torzs().szerkeszt();
        if (kiszamit) kiszamit->setEnabled(edit);
        if (csoportos) csoportos->setEnabled(!edit);
    });
    a.torzs().frissit();
}

// The controls beside the list and the buttons of the tabs.
void epit(Alkalmbe& a, shell::torzskez& f) {
    if (a.ev().gen != alk::Generacio::Uj) return epit_09(a, f);
    auto* oldal = new QWidget(&f);
    oldal->setObjectName("szurok");
    auto* h = new QHBoxLayout(oldal);
    h->setContentsMargins(0, 0, 0, 0);
    auto* szl = new QLabel(QStringLiteral("Szűk&ítés:"), oldal);
    auto* szukites = new QComboBox(oldal);
    szukites->setObjectName("szukites");
    for (const auto& [szoveg, fajta] : a.ev().szukitesek) szukites->addItem(QString::fromStdString(szoveg), fajta);
    szukites->setFocusPolicy(Qt::ClickFocus);
    szl->setBuddy(szukites);
    auto* kilepett = new QCheckBox(QStringLiteral("Kilépettek el&rejtése"), oldal);
    kilepett->setObjectName("kilepettek");
    kilepett->setVisible(a.ev().kilepett_jelolo);
    auto* tl = new QLabel(QStringLiteral("T&örzsszám:"), oldal);
    auto* torzsszam = new QLineEdit(oldal);
    torzsszam->setObjectName("szuro_torzsszam");
    torzsszam->setMaxLength(12);
    tl->setBuddy(torzsszam);
    auto* ol = new QPushButton(QStringLiteral("OL"), oldal);
    ol->setObjectName("ol");
    ol->setFocusPolicy(Qt::ClickFocus);
    for (QWidget* w : std::initializer_list<QWidget*>{szl, szukites, kilepett, tl, torzsszam, ol}) h->addWidget(w);
    if (auto* lay = qobject_cast<QBoxLayout*>(f.lista()->parentWidget()->layout())) lay->addWidget(oldal);
    else f.layout()->addWidget(oldal);

    auto szures = [&a, &f, torzsszam](bool marad) {
        if (auto st = a.szures(); !st.ok()) a.torzs().prompter().message(shell::Ikon::Hiba, "HIBA!", st.error().message);
        f.model().frissit();
        if (marad) torzsszam->setFocus();
        else if (f.kereso()) f.kereso()->setFocus();
    };
    QObject::connect(szukites, qOverload<int>(&QComboBox::activated), &f, [&a, szures, szukites](int i) {
        a.szuro().szukites = szukites->itemData(i).toInt();
        szures(false);
    });
    QObject::connect(kilepett, &QCheckBox::toggled, &f, [&a, szures](bool on) {
        a.szuro().kilepettek_elrejtese = on;
        szures(false);
    });
    QObject::connect(torzsszam, &QLineEdit::textEdited, &f, [&a, szures, torzsszam](const QString& t) {
        const QString up = t.toUpper();
        if (up != t) torzsszam->setText(up);
        a.szuro().torzsszam = up.toStdString();
        szures(true);
    });
    QObject::connect(ol, &QPushButton::clicked, &f, [&a, &f] {
        a.ol_export([&f](const std::vector<AlkSor>& sorok, Kijeloles& kij) {
            return alknykij::run(sorok, kij, f.model().g(), &f);
        });
    });

    // The leave buttons.
    auto gomb = [&](const char* mezo, auto fn) {
        QWidget* w = f.vezerlo(mezo);
        if (!w) return;
        auto* b = new QToolButton(w->parentWidget());
        b->setText(">");
        b->setToolTip(QStringLiteral("Fizetett szabadság kiszámítása"));
        b->setObjectName(QString::fromLatin1(mezo) + "_gomb");
        int row = 0, col = 0;
        if (!racs_helye(f.racs(alk::kSzem2), w, row, col)) return;
        f.racs(alk::kSzem2)->addWidget(b, row, col + 1);
        f.hozzaad(std::string(mezo) + "_gomb", b);
        QObject::connect(b, &QToolButton::clicked, &f, [&a, &f, fn] {
            shell::Megallas hol;
            (void)(a.*fn)(hol);
            f.model().frissit();
            f.fokusz(hol);
        });
    };
    gomb("alapszab", &Alkalmbe::alapszabadsag_gomb);
    gomb("betegszab", &Alkalmbe::betegszabadsag_gomb);

    // ">Konvert.>" beside FEOR-08 (2010, 2011): usable in both modes.
    if (QWidget* w = a.ev().feor93 ? f.vezerlo("feor08") : nullptr) {
        auto* b = new QPushButton(QStringLiteral(">Konvert.>"), w->parentWidget());
        b->setObjectName("feor_konvert");
        b->setFocusPolicy(Qt::ClickFocus);
        // Beside the code box with its picker button, in the column after them, never over the
        // caption of another row's field.
        int row = 0, col = 0;
        if (racs_helye(f.racs(alk::kJogviszony), w, row, col)) f.racs(alk::kJogviszony)->addWidget(b, row, col + 2);
        f.hozzaad("feor_konvert", b);
        f.mindig(b);
        QObject::connect(b, &QPushButton::clicked, &f, [&a, &f] {
            shell::Prompter& p = f.model().prompter();
            bool mind = false;
            if (!a.torzs().szerkeszt()) {
                const int v = p.ask(shell::Ikon::Kerdes, "FEOR konvertálás",
                                    "Minden alkalmazott FEOR száma kerüljön konvertálásra (Igen), vagy csak a "
                                    "kiválasztott alkalmazotté (Nem)?",
                                    {"Igen", "Nem", "Mégsem"}, 0, 2);
                if (v != 0 && v != 1) return;
                mind = v == 0;
            }
            // Several new codes: the FEOR-08 picker on the register's own `feor`, narrowed to the
            // rows of the old code while it is open; an old code without a pair (no rows given):
            // every FEOR-08 code. No choice writes nothing.
            a.feor_konvertalas(mind, [&a, &f](const std::vector<const alk::FeorPar*>& j) {
                table::Cursor* feor = a.tabla("feor");
                if (!feor) return std::string();
                if (!j.empty()) {
                    const std::string regi = shell::text::trim(j.front()->feor);
                    feor->set_filter([regi](const table::Record& r) {
                        auto v = r.get("feor");
                        return v && v->is_text() && shell::text::trim(v->text()) == regi;
                    });
                }
                std::string valasztott;
                if (feor->go_top().ok()) {
                    const Value v = shell::feorkiv08::run(*feor, &f);
                    valasztott = v.is_text() ? shell::text::trim(v.text()) : std::string();
                }
                feor->set_filter({});
                (void)feor->go_top();
                return valasztott;
            });
            f.model().frissit();
            if (a.torzs().szerkeszt()) f.fokusz({alk::kJogviszony, "feor08"});
        });
    }

    // The contract of simplified employment.
    auto* szerzodes = new QPushButton(QStringLiteral("Egyszerűsített munkaszerző&dés"), f.lap(alk::kEgyszfogl));
    szerzodes->setObjectName("szerzodes");
    f.racs(alk::kEgyszfogl)->addWidget(szerzodes, f.racs(alk::kEgyszfogl)->rowCount(), 0, 1, 2);
    f.mindig(szerzodes);
    QObject::connect(szerzodes, &QPushButton::clicked, &f, [&a, &f] {
        if (!shell::forms().has("egysz_munkasz")) {
            f.model().prompter().message(shell::Ikon::Informacio, "Figyelem!", shell::kNotAvailable);
            return;
        }
        // The contract reads the shown employee as it stands, unsaved edits included, and the client.
        shell::Workspace ws(a.torzs().g());
        ws.add("alkalm", a.torzs().cursor());
        if (Status st = shell::ugyfel_tablak(ws, a.torzs().env().mappa, a.torzs().g()); !st) {
            f.model().prompter().message(shell::Ikon::Hiba, "Figyelem!", st.error().message);
            return;
        }
        (void)shell::forms().open("egysz_munkasz", {}, &ws);
    });

    // Captions and controls that follow the record.
    QLabel* alapber = felirat(f, "alapber");
    QLabel* s1 = felirat(f, "start1kat");
    QLabel* s2 = felirat(f, "start2kat");
    auto* rehab = qobject_cast<QCheckBox*>(f.vezerlo("rehabkar"));
    a.torzs().add_frissites([&a, &f, alapber, s1, s2, rehab, ol, szukites, kilepett, torzsszam] {
        if (alapber) alapber->setText(qs(a.alapber_felirat()));
        if (s1) s1->setText(qs(a.start1_felirat()));
        if (s2) s2->setText(qs(a.start2_felirat()));
        if (rehab) rehab->setText(qs(a.rehab_felirat()));
        const bool edit = a.torzs().szerkeszt();
        for (QWidget* w : std::initializer_list<QWidget*>{ol, szukites, kilepett, torzsszam}) w->setEnabled(!edit);
        for (const char* b : {"alapszab_gomb", "betegszab_gomb"})
            if (QWidget* w = f.vezerlo(b)) w->setEnabled(edit);
    });
    a.torzs().frissit();
}

}  // namespace

shell::TorzsNezet alkalmbe_nezet(Alkalmbe& a) {
    shell::TorzsNezet nezet;
    nezet.szelesseg = 1100;
    nezet.magassag = 640;
    nezet.lista_oszlopszeles = true;  // the names and staff numbers in full beside the nine tabs
    nezet.epit = [&a](shell::torzskez& f) { epit(a, f); };
    return nezet;
}

bool alknykij::run(const std::vector<AlkSor>& sorok, Kijeloles& kij, shell::Globals& g, QWidget* parent,
                   const AlknykijMod& mod) {
    AlknykijDialog d(sorok, kij, g, parent ? parent : active(), mod);
    return d.exec() == QDialog::Accepted;
}

bool alknykij41::run(const std::vector<AlkSor>& sorok, Kijeloles& kij, shell::Globals& g, T1041Valasztas& v,
                     QWidget* parent) {
    AlknykijDialog d(sorok, kij, g, parent ? parent : active(), AlknykijMod{}, &v);
    d.setObjectName("alknykij41");
    return d.exec() == QDialog::Accepted;
}

void alkalmbe::run(const alk::Evmodul& ev, QWidget* parent) {
    shell::Globals& g = shell::globals();
    auto a = Alkalmbe::open(ev, shell::torzs_kornyezet());
    if (!a) {
        shell::QtPrompter(parent ? parent : active()).message(shell::Ikon::Hiba, "HIBA!", a.error().message);
        return;
    }
    (void)(*a)->indul(g.aktalknev);
    Alkalmbe* model = a->get();
    shell::torzskez w(model->torzs(), alkalmbe_nezet(*model), parent ? parent : active());
    const int r = w.exec();
    // "Kilépés" leaves the current employee's name; the close box leaves `aktalknev` alone.
    if (r == QDialog::Accepted) g.aktalknev = model->szoveg("nev");
    g.hazon = 1;
}

void register_alknykij(shell::FormRegistry& registry) {
    registry.add("alknykij", [](const std::vector<Value>&) {
        shell::Globals& g = shell::globals();
        const std::string folder = g.ktar.empty() ? std::string(".") : g.ktar;
        auto c = table::Cursor::open(folder + "/alkalm.dbf", table::OpenMode::ReadOnly);
        if (!c) {
            shell::QtPrompter(active()).message(shell::Ikon::Hiba, "HIBA!", c.error().message);
            return Value();
        }
        auto sorok = alk_sorok(*c);
        if (!sorok) return Value();
        alknykij::run(*sorok, munkamenet_kijeloles(), g);
        return Value();
    });
}

void register_employee_forms(shell::FormRegistry& registry) {
    registry.add("alkalmbe14", [](const std::vector<Value>&) {
        alkalmbe::run(alk::evmodul_2014(), active());
        return Value();
    });
    for (const alk::Evmodul* ev : {&alk::evmodul_2020(), &alk::evmodul_2013(), &alk::evmodul_2012(), &alk::evmodul_2011(), &alk::evmodul_2010(),
                                   &alk::evmodul_2009()})
        registry.add(ev->urlap, [ev](const std::vector<Value>&) {
            alkalmbe::run(*ev, active());
            return Value();
        });
    // 2007-2008 and up to 2006: one form each, the year's module by the books' year.
    registry.add("alkalmbe07", [](const std::vector<Value>&) {
        const std::string kev = shell::globals().kev;
        alkalmbe::run(kev == "2007" ? alk::evmodul_2007() : alk::evmodul_2008(), active());
        return Value();
    });
    registry.add("alkalmbe", [](const std::vector<Value>&) {
        const std::string kev = shell::globals().kev;
        const alk::Evmodul* ev = alk::evmodul(kev);
        alkalmbe::run(ev && ev->gen == alk::Generacio::G2006 ? *ev : alk::evmodul_2006(), active());
        return Value();
    });
    register_alknykij(registry);
}

}  // namespace vexo::payroll
