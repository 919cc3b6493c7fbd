#include "cashbook/merleg_view.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/table/fields.h"
#include "shell/globals.h"
#include "shell/gridmodel.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"

namespace vexo::cashbook {

namespace {

constexpr const char* kCim = "Egyszerűsített mérleg és eredménylevezetés";

const char* const kMezok[] = {"sorszam", "sorjel", "megnev", "elozoev", "targyev"};

}  // namespace

merleg::merleg(std::unique_ptr<Merleg> model, QWidget* parent, shell::Prompter* prompter)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint),
      m_(std::move(model)),
      prompter_(prompter) {
    setObjectName("merleg");
    setWindowTitle(QString::fromUtf8(kCim));
    setModal(false);

    lapok_ = new QTabWidget(this);
    lapok_->setObjectName("lapok");
    const char* cimek[] = {"&Egyszerűsített mérleg", "Eredmény &levezetés"};
    for (size_t i = 0; i < 2; ++i) {
        const MerlegLap lap = MerlegLap(i);
        auto* racs = new QTableView(lapok_);
        racs->setObjectName(i == 0 ? "merleg_racs" : "eredmlev_racs");
        const char* maszk = "999 999 999";
        std::vector<shell::GridColumn> oszlopok = {{"Ssz.", "", false, true, false, 40},
                                                   {"", "", false, true, false, 40},
                                                   {"Tétel megnevezése", "", false, true, false, 380},
                                                   {"Előző év", maszk, true, true, false, 110},
                                                   {"Tárgyév", maszk, true, true, false, 110}};
        auto* modell = new shell::GridModel(
            std::move(oszlopok), [this, lap] { return int(m_->sorok(lap).size()); },
            [this, lap](int r, int c) -> Value {
                const MerlegSor& s = m_->sorok(lap)[size_t(r)];
                switch (c) {
                    case 0: return Value(s.sorszam);
                    case 1: return Value(s.sorjel);
                    case 2: return Value(s.megnev);
                    case 3: return Value(s.elozoev);
                    default: return Value(s.targyev);
                }
            },
            [this, lap](int r, int c, const Value& v) -> Status {
                return m_->beir(lap, size_t(r), kMezok[c], table::decimal_of(v));
            },
            racs);
        // The rows a formula computes in bold.
        modell->set_style([this, lap](int r, int, int role) -> QVariant {
            if (role != Qt::FontRole || size_t(r) >= m_->sorok(lap).size() || !m_->sorok(lap)[size_t(r)].van_keplet())
                return {};
            QFont f;
            f.setBold(true);
            return f;
        });
        shell::GridDelegate::install(racs, *modell);
        racs->horizontalHeader()->setStretchLastSection(false);
        // Every move to another cell (row or column) evaluates the page's formulas.
        connect(racs->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this, lap](const QModelIndex& most, const QModelIndex& elozo) {
                    if (elozo.isValid() && most != elozo) szamol(lap);
                });
        racsok_[i] = racs;
        modellek_[i] = modell;
        lapok_->addTab(racs, QString::fromUtf8(cimek[i]));
    }

    feltolt_ = new QPushButton(QStringLiteral("&Feltölt"), this);
    feltolt_->setObjectName("feltolt");
    feltolt_->setAutoDefault(false);  // it has no action
    kilepes_ = new QPushButton(QStringLiteral("&Kilépés"), this);
    kilepes_->setObjectName("kilepes");
    kilepes_->setAutoDefault(false);
    connect(kilepes_, &QPushButton::clicked, this, [this] { (void)kilep(); });

    auto* gombok = new QHBoxLayout;
    gombok->addStretch(1);
    gombok->addWidget(feltolt_);
    gombok->addWidget(kilepes_);
    auto* all = new QVBoxLayout(this);
    all->addWidget(lapok_, 1);
    all->addLayout(gombok);
    resize(760, 520);
}

shell::Prompter& merleg::prompter() {
    return prompter_ ? *prompter_ : ablak_prompter_;
}

void merleg::szamol(MerlegLap lap) {
    Status st = m_->szamol(lap);
    modellek_[size_t(lap)]->reload();
    if (!st.ok()) prompter().message(shell::Ikon::Figyelmeztetes, shell::kCimFigyelem, st.error().message);
}

bool merleg::kilep() {
    if (lezarva_) return true;
    shell::commit_focused(this);
    if (prompter().question(shell::Ikon::Kerdes, "Mérleg mentés", "Elmentsem a mérleget?", true)) {
        Status st = m_->ment();
        if (!st.ok()) {
            // Nothing is lost: the changes stay buffered and the window open.
            prompter().message(shell::Ikon::Hiba, shell::kCimHiba, st.error().message);
            return false;
        }
    } else {
        m_->elvet();
    }
    lezarva_ = true;
    close();
    return true;
}

void merleg::closeEvent(QCloseEvent* e) {
    if (!lezarva_ && !kilep()) {
        e->ignore();
        return;
    }
    e->accept();
}

merleg* merleg::run(QWidget* parent) {
    const shell::Globals& g = shell::globals();
    const std::filesystem::path ev = std::filesystem::path(g.hova).parent_path();
    auto m = Merleg::nyit(ev, std::filesystem::current_path());
    if (!m) {
        shell::QtPrompter(parent).message(shell::Ikon::Hiba, shell::kCimHiba, m.error().message);
        return nullptr;
    }
    auto* w = new merleg(std::make_unique<Merleg>(std::move(*m)), parent);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    return w;
}

}  // namespace vexo::cashbook
