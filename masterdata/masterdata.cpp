#include "masterdata/masterdata.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "masterdata/adnaptar_view.h"
#include "masterdata/atvesz_view.h"
#include "masterdata/bovito_view.h"
#include "masterdata/konvert_view.h"
#include "masterdata/mentes_view.h"
#include "masterdata/mentest_view.h"
#include "masterdata/partbe_view.h"
#include "masterdata/partkiv_view.h"
#include "masterdata/titkok.h"
#include "masterdata/torzsek.h"
#include "masterdata/ugyfelbe.h"
#include "shell/globals.h"
#include "shell/kodkiv_view.h"
#include "shell/sajcontrol.h"
#include "shell/torzs_view.h"

namespace vexo::masterdata {

using shell::Torzs;
using shell::torzskez;
using shell::TorzsNezet;

namespace {

QWidget* active() { return QApplication::activeWindow(); }

void run_register(const shell::TorzsLeiras& leiras, const TorzsNezet& nezet = {}) {
    torzskez::run(leiras, nezet, shell::torzs_kornyezet(), active());
}

// The client register's own controls: the online-invoice heading and its two buttons, the
// mark of changed access data, the notice of a secrets store that cannot be used.
TorzsNezet ugyfelbe_nezet(Ugyfelbe& u) {
    TorzsNezet n;
    n.szelesseg = 900;
    n.magassag = 620;
    n.epit = [&u](torzskez& f) {
        QGridLayout* grid = f.racs(3);
        int row = grid->rowCount();
        for (int r = 0; r < row; ++r) grid->setRowStretch(r, 0);
        auto* teszt = new QPushButton(QStringLiteral("Beállítás ellenőrzése"), f.lap(3));
        teszt->setObjectName("teszt");
        teszt->setAutoDefault(false);
        auto* sugo = new QPushButton(QStringLiteral("Technikai információk, hibaelhárítás"), f.lap(3));
        sugo->setObjectName("sugo");
        sugo->setAutoDefault(false);
        grid->addWidget(teszt, row, 0, 1, 2);
        grid->addWidget(sugo, row + 1, 0, 1, 2);
        grid->setRowStretch(row + 2, 1);
        f.mindig(teszt);
        f.mindig(sugo);
        auto mark = [teszt](bool on) {
            QFont font = teszt->font();
            font.setBold(on);
            teszt->setFont(font);
        };
        for (const char* name : {"osauser", "jelszo", "alairo"})
            if (auto* box = qobject_cast<QLineEdit*>(f.vezerlo(name)))
                QObject::connect(box, &QLineEdit::textEdited, teszt, [mark] { mark(true); });
        QObject::connect(teszt, &QPushButton::clicked, &f, [&u, &f, mark] {
            mark(false);
            if (!shell::commit_focused(&f)) return;
            u.teszt(f.model());
        });
        QObject::connect(sugo, &QPushButton::clicked, &f, [&u, &f] { u.sugo(f.model()); });
        // A store that cannot keep the secrets is told once, when its tab is first shown.
        auto told = std::make_shared<bool>(false);
        QObject::connect(f.lapok(), &QTabWidget::currentChanged, &f, [&u, &f, told](int i) {
            if (i != 3 || *told || u.titok_hiba().empty()) return;
            *told = true;
            f.model().prompter().message(shell::Ikon::Figyelmeztetes, "Figyelem!", u.titok_hiba());
        });
    };
    return n;
}

void run_ugyfelbe() {
    Ugyfelbe u;
    shell::TorzsKornyezet env = shell::torzs_kornyezet();
    shell::Prompter& prompter = env.prompter;
    auto model = u.open(std::move(env));
    if (!model) {
        prompter.message(shell::Ikon::Hiba, "HIBA!", model.error().message);
        return;
    }
    torzskez form(**model, ugyfelbe_nezet(u), active());
    form.exec();
}

// A picker opened by name on its own open table.
Value own_table_picker(const shell::KodkivLeiras& l, const std::string& path, const std::vector<Value>& args) {
    shell::Globals& g = shell::globals();
    std::string start = !args.empty() && args[0].is_text() ? args[0].text() : std::string();
    auto c = table::Cursor::open(path, table::OpenMode::Shared);
    if (!c) {
        shell::control_prompter().message(shell::Ikon::Hiba, "HIBA!",
                                          "A(z) " + path + " tábla nem nyitható meg: " + c.error().message);
        if (l.visszateres == shell::Visszateres::N1) g.n1 = shell::kNincsKod;
        return Value(std::string(shell::kNincsKod));
    }
    return shell::kodkiv::run(l, *c, start, active());
}

}  // namespace

void register_forms(shell::FormRegistry& registry) {
    auto none = [](std::function<void()> run) {
        return [run](const std::vector<Value>&) {
            run();
            return Value();
        };
    };
    registry.add("ugyfelbe", none(run_ugyfelbe));
    registry.add("rovatkez", none([] { run_register(rovatkez_leiras()); }));
    registry.add("gyujtok", none([] { run_register(gyujtok_leiras()); }));
    registry.add("ktjellkez", none([] { run_register(ktjellkez_leiras()); }));
    registry.add("penzbank", none([] { run_register(penzbank_leiras()); }));
    registry.add("devkez", none([] { run_register(devkez_leiras()); }));
    registry.add("rovatkiv", [](const std::vector<Value>& a) { return own_table_picker(rovatkiv_leiras(), "rovatok.dbf", a); });
    registry.add("gyujtoki", [](const std::vector<Value>& a) { return own_table_picker(gyujtoki_leiras(), "gyujtok.dbf", a); });
    registry.add("penzkiv", [](const std::vector<Value>& a) {
        return own_table_picker(penzkiv_leiras(), shell::globals().hovape, {});
    });
    registry.add("devkiv", [](const std::vector<Value>&) { return devkiv::run(); });
    registry.add("partbe", none([] { run_partbe(active()); }));
    registry.add("adnaptar", none([] { adnaptar::run(false, active()); }));
    registry.add("adnaptsz", none([] { adnaptar::run(true, active()); }));
    registry.add("aneskod", none([] { aneskod::run(active()); }));
    registry.add("partkiv", [](const std::vector<Value>& a) {
        return Value(partkiv::run(!a.empty() && a[0].is_text() ? a[0].text() : std::string(), active()));
    });
    // Data maintenance.
    registry.add("atvesz", none([] { atvesz::run(active()); }));
    registry.add("figyelmeztet2", [](const std::vector<Value>&) {
        return Value(figyelmeztet2::run(shell::globals().kev, shell::today().year(), active()));
    });
    registry.add("konvert", none([] { konvert::run(active()); }));
    registry.add("mentes", none([] { mentes::run(active()); }));
    registry.add("mentesv", none([] { mentesv::run(active()); }));
    registry.add("mentest", none([] { mentest::run(active()); }));
    registry.add("mentestv", none([] { mentestv::run(active()); }));
    registry.add("bovito", none([] { bovito::run(active()); }));
}

void after_startup(shell::Prompter& prompter, const std::filesystem::path& data_folder) {
    // The tax calendar at start, when its setting asks for it.
    if (naptar_indulaskor(data_folder)) (void)shell::forms().open("adnaptar");
    auto moved = titkok_atvetele(data_folder);
    if (!moved)
        prompter.message(shell::Ikon::Figyelmeztetes, "Figyelem!",
                         "Az ügyfelek online számla jelszavai nem vihetők át a védett tárolóba, ezért a régi helyükön "
                         "maradtak: " +
                             moved.error().message);
}

}  // namespace vexo::masterdata
