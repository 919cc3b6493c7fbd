#include "benefits/cars/negyedev_view.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "benefits/cars/ca0901.h"
#include "shell/controlsource.h"
#include "shell/filedialog.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"
#include "shell/sajtextbox.h"
#include "shell/sorba.h"

namespace vexo::benefits::cars {

using shell::qs;

template <class N>
NegyedevAblak<N>::NegyedevAblak(std::filesystem::path konyvek, std::filesystem::path adat, int ev,
                                const std::string& nev, const std::string& cim, const char* export_felirat,
                                QWidget* parent)
    : QDialog(parent), konyvek_(std::move(konyvek)), adat_(std::move(adat)), ev_(ev), export_felirat_(export_felirat) {
    setModal(true);
    setObjectName(qs(nev));
    setWindowTitle(qs(cim));
    idoszak_ = new QComboBox(this);
    idoszak_->setObjectName("idoszak");
    for (const char* q : {"I. negyedév", "II. negyedév", "III. negyedév", "IV. negyedév"})
        idoszak_->addItem(QString::fromUtf8(q));
    auto* fel = new QLabel(QStringLiteral("&Időszak:"), this);
    fel->setBuddy(idoszak_);

    sorok_ = new QGridLayout;
    const char* oszl[] = {"1. hónap", "2. hónap", "3. hónap", "negyedév"};
    for (int c = 0; c < 4; ++c) sorok_->addWidget(new QLabel(QString::fromUtf8(oszl[c]), this), 0, c + 1);
    const char* felirat[] = {"01. Számított cégautóadó:", "02. Levonható gépjárműadó:", "03. Cégautóadó összege:"};
    static const char* nevek[3] = {"ca", "ga", "cf"};
    for (int s = 0; s < 3; ++s) {
        sorok_->addWidget(new QLabel(QString::fromUtf8(felirat[s]), this), s + 1, 0);
        for (int c = 0; c < 3; ++c)
            sorok_->addWidget(doboz(nevek[s] + std::to_string(c + 1),
                                    [this, s, c]() -> Decimal& { return (s == 0 ? n_.ca : s == 1 ? n_.ga : n_.cf)[size_t(c)]; },
                                    s < 2, true),
                              s + 1, c + 1);
        sorok_->addWidget(doboz(nevek[s] + std::string("o"),
                                [this, s]() -> Decimal& { return s == 0 ? n_.cao : s == 1 ? n_.gao : n_.cfo; }, false,
                                false),
                          s + 1, 4);
    }

    auto* fej = shell::sorba({fel, idoszak_});
    oszlop_ = new QVBoxLayout(this);
    oszlop_->addLayout(fej);
    oszlop_->addLayout(sorok_);
}

template <class N>
shell::sajtextbox* NegyedevAblak<N>::doboz(const std::string& nev, std::function<Decimal&()> ertek, bool szerk,
                                           bool osszeg) {
    auto* b = new shell::sajtextbox(this);
    b->setObjectName(qs(nev));
    b->setPicture("999 999 999");
    b->setFormat("K");
    b->setAlignment(Qt::AlignRight);
    auto src = std::make_shared<shell::VariableSource>(
        [ertek] { return Value(ertek()); },
        [this, ertek, osszeg](const Value& v) -> Status {
            if (!v.is_numeric()) return {};
            ertek() = v.as_decimal();
            if (osszeg) {
                osszesit();
                QMetaObject::invokeMethod(this, [this] { frissit(); }, Qt::QueuedConnection);
            }
            return {};
        });
    forrasok_.push_back(src);
    b->bind(src);
    b->setEnabled(szerk);
    return b;
}

template <class N>
void NegyedevAblak<N>::kesz() {
    export_ = new QPushButton(QString::fromUtf8(export_felirat_), this);
    export_->setAutoDefault(false);
    kilepes_ = new QPushButton(QStringLiteral("&Kilépés"), this);
    kilepes_->setAutoDefault(false);
    auto* g = shell::sorba({}, {export_, kilepes_});
    oszlop_->addLayout(g);
    connect(idoszak_, &QComboBox::currentIndexChanged, this, [this](int i) { szamol(i + 1); });
    connect(kilepes_, &QPushButton::clicked, this, &QDialog::reject);
    connect(export_, &QPushButton::clicked, this, [this] {
        if (!shell::commit_focused(this)) return;
        shell::QtFileDialog d(this);
        const QDate ma = QDate::currentDate();
        exportal(d, *Date::from_ymd(ma.year(), ma.month(), ma.day()));
    });
    szamol(1);
}

template <class N>
void NegyedevAblak<N>::szamol(int q) {
    auto h = honapok(konyvek_, q);
    if (!h) {
        shell::control_prompter().message(shell::Ikon::Hiba, "HIBA!", h.error().message);
        n_ = N{};
        n_.q = q;
    } else {
        n_ = szamit(q, *h);
    }
    frissit();
}

template <class N>
void NegyedevAblak<N>::frissit() {
    for (auto& f : forrasok_) f->changed();
}

template class NegyedevAblak<Negyedev>;
template class NegyedevAblak<Negyedev09>;

}  // namespace vexo::benefits::cars
