#include "cashbook/eredmeny_view.h"

#include <QColor>
#include <QFont>

#include "cashbook/ablakresz.h"
#include "shell/globals.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"

namespace vexo::cashbook {

shell::KimutatasLeiras eredmeny::leiras() {
    const char* maszk = "999 999 999 999";
    shell::KimutatasLeiras l;
    l.nev = "eredmeny";
    l.cim = "Eredménykimutatás";
    l.hazon = 16;
    l.oszlopok = {{"Hónap", "honap", "", 110},
                  {"Bevételek", "bevetelek", maszk, 120},
                  {"Kiadások", "kiadasok", maszk, 120},
                  {"Havi eredmény", "havi_eredm", maszk, 120},
                  {"Göngy. eredm.", "ossz_eredm", maszk, 120}};
    // The year's row in bold; its cumulative cell shows no value.
    l.stilus = [](int row, int col, int role) -> QVariant {
        if (row != kEredmenySorok - 1) return {};
        if (col == 4 && (role == Qt::BackgroundRole || role == Qt::ForegroundRole)) return QColor(Qt::gray);
        if (col < 4 && role == Qt::FontRole) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    };
    l.nyitaskor = true;
    l.rendezes = false;
    l.racs_fix = true;
    l.nyomtatas = "eredmeny";
    l.export_nev = "Eredmény_";
    l.nyomtatas_tipp = "Táblázat kinyomtatása";
    l.futas_szoveg = "Adatok rendezése ...";
    l.meretezheto = false;
    l.szelesseg = 640;
    l.magassag = 420;
    return l;
}

eredmeny::eredmeny(Eredmeny& model, QWidget* parent)
    : shell::kimutatas(
          leiras(), model.munka(),
          [&model](const shell::Period&, const Halad& h) -> Result<bool> {
              VEXO_TRY(model.futtat(h));
              return true;
          },
          parent),
      model_(model) {}

void eredmeny::run(QWidget* parent) {
    shell::Globals& g = shell::globals();
    auto m = Eredmeny::nyit(g.hova, std::filesystem::current_path());
    if (!megnyitva(m)) return;
    eredmeny form(*m, parent);
    form.exec();
}

}  // namespace vexo::cashbook
