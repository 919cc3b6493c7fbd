#include "pension/mnypbev_view.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "pension/ablakreszek.h"
#include "shell/hordozo.h"
#include "payroll/registers/codes_view.h"
#include "pension/munkatabla.h"
#include "shell/controlsource.h"
#include "shell/datumbev.h"
#include "shell/filedialog.h"
#include "shell/formregistry.h"
#include "shell/frissit.h"
#include "shell/globals.h"
#include "shell/gridmodel.h"
#include "shell/helpers.h"
#include "shell/listak.h"
#include "shell/sajcontrol.h"
#include "shell/sajtextbox.h"

namespace vexo::pension {

using shell::qs;

namespace {

struct Oszlop {
    const char* fejlec;
    const char* mezo;
    const char* maszk;
    bool csak_2006 = false;
    bool jelolo = false;
};

const Oszlop kOszlopok[] = {
    {"Név", "a_nev", ""},
    {"TAJ", "a_taj", "999999999"},
    {"Forg. j.c.", "a_forg_jc", "99"},
    {"Jár.alap", "a_j_alap", "999 999 999"},
    {"Tagdíj (Ft)", "a_tagdij_f", "9 999 999"},
    {"Munk.k. (%)", "a_munk_s", "999.999"},
    {"Munk.k. (Ft)", "a_munk_f", "9 999 999"},
    {"M.v. k. (%)", "a_mv_s", "999.999"},
    {"M.v. k. (Ft)", "a_mv_f", "9 999 999"},
    {"Jogv. kezd.", "a_k_datum", ""},
    {"Jogv. vége", "a_v_datum", ""},
    {"Jogv.kód", "a_jogcim", "99"},
    {"T.e. Jár.alap", "e_j_alap", "999 999 999", true},
    {"Te. tagdíj", "e_tagdij_f", "9 999 999", true},
    {"Te.munk.k.", "e_munk_f", "9 999 999", true},
    {"Te.m.v. k.", "e_mv_f", "9 999 999", true},
    {"Te.jogv.kez.", "e_k_datum", "", true},
    {"Te. jogv.vége", "e_v_datum", "", true},
    {"Te. jogv.kód", "e_jogcim", "99", true},
    {"EKHO", "a_ekho", "", true, true},
};

// The picker of a code cell (F2).
const char* valaszto_of(std::string_view mezo) {
    if (mezo == "a_forg_jc") return "nypjckiv";
    if (mezo == "a_jogcim" || mezo == "e_jogcim") return "nypjvkiv";
    return nullptr;
}

}  // namespace

mnypbev_ablak::mnypbev_ablak(std::unique_ptr<Mnypbev> model, Eszkozok e, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_(std::move(model)), e_(std::move(e)) {
    setObjectName(QString::fromUtf8(m_->valtozat().nev));
    setModal(true);
    setWindowTitle(QStringLiteral("Magánnyugdíjpénztári bevallás"));
    const Valtozat& v = m_->valtozat();

    const HonapSor hs = honap_sor(this, false, [this](int ho) {
        m_->honap_be(ho);
        frissit();
    });
    honap_ = hs.lista;

    lapok_ = new QTabWidget(this);
    auto* bev = new QWidget(lapok_);
    auto* mun = new QWidget(lapok_);
    lapok_->addTab(bev, QStringLiteral("Bevallási adatok"));
    lapok_->addTab(mun, QStringLiteral("Munkáltató adatai"));

    // The funds.
    penztarak_ = new QTableView(bev);
    penztarak_->setObjectName("penztarak");
    penztar_modell_ = new shell::GridModel(
        {{"Kód", "", false, true, false, 50}, {"Ny.p. név", "", false, true, false, 220}},
        [this] { return int(m_->bevallas().penztarak.size()); },
        [this](int r, int c) -> Value {
            const Penztar& p = m_->bevallas().penztarak[size_t(r)];
            return Value(c == 0 ? p.kod : p.nev);
        },
        {}, penztarak_);
    shell::GridDelegate::install(penztarak_, *penztar_modell_);
    penztarak_->setSelectionBehavior(QAbstractItemView::SelectRows);
    penztarak_->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(penztarak_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) {
                if (i.isValid() && i.row() != m_->aktualis()) {
                    m_->valaszt(i.row());
                    penztar_valasztva();
                }
            });
    auto gomb = [this](const char* felirat, const char* tipp, const char* nev, QWidget* szulo) {
        auto* b = new QPushButton(QString::fromUtf8(felirat), szulo);
        b->setObjectName(nev);
        if (tipp) b->setToolTip(QString::fromUtf8(tipp));
        b->setAutoDefault(false);
        return b;
    };
    auto* uj_p = gomb("Új", "Új pénztár felvitele a bevallásba", "uj_penztar", bev);
    auto* torol_p = gomb("Töröl", "Pénztár törlése a bevallásból", "torol_penztar", bev);
    connect(uj_p, &QPushButton::clicked, this, [this] {
        m_->uj_penztar();
        frissit();
        penztarak_->setFocus();
    });
    connect(torol_p, &QPushButton::clicked, this, [this] {
        m_->torol_penztar();
        frissit();
        penztarak_->setFocus();
    });

    // The current fund's fields.
    auto* mezok = new QGridLayout;
    auto uj_mezo = [this, mezok, bev](const char* felirat, const char* mezo, const char* maszk, int sor, int oszlop) {
        auto* t = new shell::sajtextbox(bev);
        t->setObjectName(mezo);
        if (*maszk) t->setPicture(maszk);
        t->setFormat(std::string(mezo) == "bevtip" || std::string(mezo) == "bevjell" ? "K!" : "K");
        std::string f = mezo;
        auto src = std::make_shared<shell::VariableSource>(
            [this, f]() -> Value {
                const Penztar* p = m_->penztar();
                return p ? pension::penztar_mezo(*p, f) : Value(std::string());
            },
            [this, f](const Value& v) -> Status {
                m_->penztar_mezo(f, v);
                return {};
            });
        t->bind(src);
        kotesek_.push_back(src);
        t->installEventFilter(this);
        mezok_.push_back(t);
        auto* c = new QLabel(QString::fromUtf8(felirat), bev);
        c->setBuddy(t);
        mezok->addWidget(c, sor, oszlop * 2);
        mezok->addWidget(t, sor, oszlop * 2 + 1);
    };
    const bool uj = v.fajlkeszlet;
    int sor = 0;
    uj_mezo("Bevallás típusa:", "bevtip", "!", sor++, 0);
    if (v.szamla) {
        uj_mezo("Bevallás jellege:", "bevjell", "!", sor++, 0);
        uj_mezo("Bevallás fajtája:", "bevfaj", "9", sor++, 0);
    }
    uj_mezo("Betétlapok száma:", "blapsz", "99", sor++, 0);
    uj_mezo(uj ? "Pénztártagok száma:" : "Tagok száma:", "ptszam", "9 999", sor++, 0);
    sor = 0;
    uj_mezo(uj ? "Járulékalap összesen:" : "Jár.alap össz.:", "jara", "999 999 999", sor++, 1);
    uj_mezo("Tagdíj összesen:", "tagdij", "999 999 999", sor++, 1);
    uj_mezo(uj ? "Munkáltatói kiegészítés össz.:" : "Munk. kieg. össz.:", "makieg", "999 999 999", sor++, 1);
    if (uj) uj_mezo("Munkáltatói kiegészítés mértéke (%):", "maszaz", "9.999", sor++, 1);
    uj_mezo(uj ? "Munkavállalói kiegészítés össz.:" : "M.v. kieg. össz.:", "mvkieg", "999 999 999", sor++, 1);
    uj_mezo(uj ? "Késedelmi pótlék összege:" : "Kés. pótlék össz.:", "kespot", "999 999 999", sor++, 1);
    uj_mezo("Befizetendő:", "befiz", "999 999 999", sor++, 1);
    uj_mezo(uj ? "Visszatérítési igény összege, melynek a betudását kérem:" : "Visszatér. ig. ö.:", "visszater",
                 "999 999 999", sor++, 1);
    uj_mezo(uj ? "Visszaigénylendő összeg, amelynek visszautalását kérem:" : "Visszaig. ö.:", "visszaut",
                 "999 999 999", sor++, 1);

    // The members of the current fund.
    std::vector<shell::GridColumn> oszl;
    for (const Oszlop& o : kOszlopok) {
        if (o.csak_2006 && !v.masodik) continue;
        oszl.push_back({o.fejlec, o.maszk, true, true, o.jelolo, 0});
        tag_mezok_.push_back(o.mezo);
    }
    tagok_ = new QTableView(bev);
    tagok_->setObjectName("tagok");
    tag_modell_ = new shell::GridModel(
        oszl, [this] { return int(m_->tagok().size()); },
        [this](int r, int c) -> Value {
            auto t = m_->tagok();
            return tag_mezo(m_->bevallas().tagok[t[size_t(r)]], tag_mezok_[size_t(c)]);
        },
        [this](int r, int c, const Value& val) -> Status {
            auto t = m_->tagok();
            m_->cella(t[size_t(r)], tag_mezok_[size_t(c)], val);
            QTimer::singleShot(0, this, [this, r, c] { tag_cella_kesz(r, c); });
            return {};
        },
        tagok_);
    shell::GridDelegate::install(tagok_, *tag_modell_);
    tagok_->installEventFilter(this);
    auto* uj_t = gomb("Új", "Új tag rögzítése a bevallásba", "uj_tag", bev);
    auto* torol_t = gomb("Töröl", "Tag törlése a bevallásból", "torol_tag", bev);
    connect(uj_t, &QPushButton::clicked, this, [this] {
        auto i = m_->uj_tag();
        frissit();
        if (i) {
            auto t = m_->tagok();
            for (size_t k = 0; k < t.size(); ++k)
                if (t[k] == *i) tagok_->setCurrentIndex(tag_modell_->index(int(k), 0));
        }
        tagok_->setFocus();
    });
    connect(torol_t, &QPushButton::clicked, this, [this] {
        auto t = m_->tagok();
        const int r = tagok_->currentIndex().row();
        if (r >= 0 && size_t(r) < t.size()) m_->torol_tag(t[size_t(r)]);
        frissit();
        tagok_->setFocus();
    });

    auto* bal = new QVBoxLayout;
    bal->addWidget(new QLabel(QStringLiteral("Nyugdíjpénztárak"), bev));
    bal->addWidget(penztarak_, 1);
    auto* pg = new QHBoxLayout;
    pg->addWidget(uj_p);
    pg->addWidget(torol_p);
    bal->addLayout(pg);
    auto* fent = new QHBoxLayout;
    fent->addLayout(bal, 1);
    fent->addLayout(mezok, 2);
    auto* tg = new QHBoxLayout;
    tg->addWidget(uj_t);
    tg->addWidget(torol_t);
    tg->addStretch();
    auto* bl = new QVBoxLayout(bev);
    bl->addLayout(fent);
    bl->addWidget(new QLabel(QStringLiteral("Pénztártagok"), bev));
    bl->addWidget(tagok_, 2);
    bl->addLayout(tg);

    // The employer's page.
    auto* ml = new QGridLayout(mun);
    struct MM {
        const char* felirat;
        const char* mezo;
        const char* maszk;
        bool csak_2006 = false;
    } mm[] = {{"Név:", "m_nev", ""},
              {"Cím:", "m_bej_ir", "9999"},
              {"", "m_bej_t", ""},
              {"", "m_bej_utca", ""},
              {"KSH szám:", "m_ksh", "99999999999999999"},
              {"Adószám:", "m_adosz", "99999999999"},
              {"Adóazonosító jel:", "m_adoazon", "9999999999"},
              {"Pénzforgalmi jelzőszám:", "m_bankszam", "999999999999999999999999"},
              {"Neve:", "m_kap_nev", ""},
              {"Kapcsolattartó telefonszáma:", "m_kap_tel", ""},
              {"Adatszolgáltató neve:", "m_asz", ""},
              {"Telefonszáma:", "m_asztel", ""},
              {"Adószáma:", "m_aszasz", "99999999999", true},
              {"Külföldi munkáltató neve:", "m_kmnev", "", true},
              {"Külföldi munkáltató címe:", "m_kmcim", "", true}};
    int ms = 0;
    for (const MM& x : mm) {
        if (x.csak_2006 && !v.szamla) continue;
        auto* t = new shell::sajtextbox(mun);
        t->setObjectName(x.mezo);
        if (*x.maszk) t->setPicture(x.maszk);
        t->setFormat("K");
        std::string f = x.mezo;
        auto src = std::make_shared<shell::VariableSource>(
            [this, f]() { return munkalt_mezo(m_->bevallas().munkalt, f); },
            [this, f](const Value& val) -> Status {
                m_->munkalt_mezo(f, val);
                return {};
            });
        t->bind(src);
        kotesek_.push_back(src);
        mezok_.push_back(t);
        ml->addWidget(new QLabel(QString::fromUtf8(x.felirat), mun), ms, 0);
        ml->addWidget(t, ms++, 1);
    }
    auto* datum = new shell::datumbev(mun);
    datum->setObjectName("m_datum");
    auto dsrc = std::make_shared<shell::VariableSource>(
        [this]() { return Value(m_->bevallas().munkalt.m_datum); },
        [this](const Value& val) -> Status {
            m_->munkalt_mezo("m_datum", val);
            return {};
        });
    datum->bind(dsrc);
    kotesek_.push_back(dsrc);
    ml->addWidget(new QLabel(QStringLiteral("Dátum:"), mun), ms, 0);
    ml->addWidget(datum, ms++, 1);
    ml->setRowStretch(ms, 1);

    // The buttons below the pages.
    auto [c0100, c0110] = gomb_feliratok(v, m_->valtozat().fajlkeszlet ? 2006 : shell::globals().ev);
    auto hotkey = [](const std::string& s, bool masodik) {
        const size_t i = masodik ? s.rfind("10") : s.find("00");
        return i == std::string::npos ? s : s.substr(0, i) + "&" + s.substr(i);
    };
    auto* kilep = gomb("&Kilépés", nullptr, "kilepes", this);
    auto* b0100 = gomb(hotkey(c0100, false).c_str(), v.fajlkeszlet ? nullptr : "20040100-s bevallás nyomtatása", "b0100", this);
    auto* b0110 = gomb(hotkey(c0110, true).c_str(), v.fajlkeszlet ? nullptr : "20040110-es bevallás nyomtatása", "b0110", this);
    connect(kilep, &QPushButton::clicked, this, &QDialog::reject);
    connect(b0100, &QPushButton::clicked, this, [this] {
        m_->nyomtat_fo();
        frissit();
        if (m_->valtozat().fajlkeszlet) penztarak_->setFocus();
    });
    connect(b0110, &QPushButton::clicked, this, [this] {
        const int elotte = tagok_->currentIndex().row();
        if (!m_->nyomtat_betet()) {
            lapok_->setCurrentIndex(0);
            tagok_->setFocus();
            return;
        }
        frissit();
        if (!m_->valtozat().fajlkeszlet && elotte >= 0 && elotte < tag_modell_->rowCount())
            tagok_->setCurrentIndex(tag_modell_->index(elotte, 0));
    });
    auto* also = new QHBoxLayout;
    also->addWidget(kilep);
    also->addWidget(b0100);
    also->addWidget(b0110);
    if (v.fajlkeszlet) {
        auto* egyedi = gomb("Egyedi &floppy elkészítése", nullptr, "egyedi", this);
        auto* csop = gomb("&Csoportos floppy készítése", nullptr, "csoportos", this);
        auto* forg = gomb("Forg. &lista", nullptr, "forg", this);
        connect(egyedi, &QPushButton::clicked, this, [this] {
            if (!e_.fajlok || !e_.hordozo) return;
            m_->egyedi(*e_.fajlok, *e_.hordozo, e_.helyek ? e_.helyek() : std::vector<std::filesystem::path>{});
            frissit();
            penztarak_->setFocus();
        });
        connect(csop, &QPushButton::clicked, this, [this] {
            if (!m_->van_penztar()) return;
            Status st = m_->tablak_frissit();
            if (!st.ok()) {
                shell::QtPrompter(this).message(shell::Ikon::Hiba, "Hiba!", st.error().message);
                return;
            }
            if (!shell::forms().open("mnypflop", {}, &m_->ws()))
                shell::QtPrompter(this).message(shell::Ikon::Informacio, shell::kCimFigyelem, shell::kNotAvailable);
            frissit();
        });
        connect(forg, &QPushButton::clicked, this, [this] {
            m_->forg_lista();
            frissit();
        });
        also->addWidget(egyedi);
        also->addWidget(csop);
        also->addWidget(forg);
    }
    also->addStretch();
    jelzes_ = new QLabel(this);
    jelzes_->setObjectName("jelzes");

    auto* fejsor = new QHBoxLayout;
    fejsor->addWidget(hs.cimke);
    fejsor->addWidget(honap_);
    fejsor->addStretch();
    auto* all = new QVBoxLayout(this);
    all->addLayout(fejsor);
    all->addWidget(lapok_, 1);
    all->addLayout(also);
    all->addWidget(jelzes_);
    resize(1000, 680);
    frissit();
    penztarak_->setFocus();
}

mnypbev_ablak::~mnypbev_ablak() = default;

QPushButton* mnypbev_ablak::gomb(const char* nev) const { return findChild<QPushButton*>(QLatin1String(nev)); }

void mnypbev_ablak::frissit() {
    honap_->setCurrentIndex(m_->honap() - 1);
    penztar_modell_->reload();
    if (m_->aktualis() >= 0) penztarak_->setCurrentIndex(penztar_modell_->index(m_->aktualis(), 0));
    penztar_valasztva();
}

void mnypbev_ablak::penztar_valasztva() {
    for (auto& k : kotesek_) k->changed();
    tag_modell_->reload();
    if (tag_modell_->rowCount() > 0) tagok_->setCurrentIndex(tag_modell_->index(0, 0));
}

void mnypbev_ablak::tag_cella_kesz(int sor, int oszlop) {
    auto t = m_->tagok();
    if (sor < 0 || size_t(sor) >= t.size()) return;
    const bool jo = m_->cella_elhagy(t[size_t(sor)], tag_mezok_[size_t(oszlop)]);
    for (auto& k : kotesek_) k->changed();
    tag_modell_->refresh_row(sor);
    if (!jo) {
        const QModelIndex i = tag_modell_->index(sor, oszlop);
        tagok_->setCurrentIndex(i);
        tagok_->edit(i);
    }
}

bool mnypbev_ablak::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusOut) {
        auto* t = dynamic_cast<shell::sajtextbox*>(o);
        auto* fe = static_cast<QFocusEvent*>(e);
        if (t && shell::leaves_control(t, fe->reason())) {
            const std::string mezo = shell::ss(t->objectName());
            if (mezo == "bevtip" || mezo == "bevjell" || mezo == "bevfaj")
                QTimer::singleShot(0, this, [this, t, mezo] {
                    if (!m_->penztar_elhagy(mezo)) {
                        for (auto& k : kotesek_) k->changed();
                        t->setFocus();
                        t->selectAll();
                    }
                });
        }
    }
    if (o == tagok_ && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2) {
        const QModelIndex i = tagok_->currentIndex();
        const char* nev = i.isValid() ? valaszto_of(tag_mezok_[size_t(i.column())]) : nullptr;
        if (nev) {
            Value v = payroll::valaszt(nev, shell::globals().ev);
            tag_modell_->write(i.row(), i.column(), Value(v.is_text() ? v.text() : std::string("    ")));
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void mnypbev_ablak::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

void mnypbev_ablak::run(const Valtozat& v, QWidget* parent) {
    shell::Globals& g = shell::globals();
    shell::QtPrompter p(parent);
    Jelzes jelzes;
    auto m = Mnypbev::nyit(v, {{g, p, std::filesystem::current_path(), shell::today(), lista_nyomtato(parent)},
                               kod_valaszto(g),
                               jelzes.fogado()});
    if (!m) {
        p.message(shell::Ikon::Hiba, "Hiba!", m.error().message);
        return;
    }
    shell::QtFileDialog fajlok(parent);
    shell::MappaHordozo hordozo;
    mnypbev_ablak w(std::move(*m), {&fajlok, &hordozo, [] { return shell::csomag_helyek(); }}, parent);
    jelzes.cimkere(w.jelzes_);
    if (g.bx[3]) w.setWindowState(Qt::WindowMaximized);
    w.exec();
}

void register_mnypbev(shell::FormRegistry& registry) {
    for (const char* nev : {"mnypbev06", "mnypbev"})
        registry.add(nev, [v = mnypbev_valtozat(nev)](const std::vector<Value>&) {
            mnypbev_ablak::run(*v, QApplication::activeWindow());
            return Value();
        });
}

}  // namespace vexo::pension
