#include "cashbook/kigyfuttat_view.h"

#include "platform/table/fields.h"

namespace vexo::cashbook {

shell::KimutatasLeiras kigyfuttat::leiras(const std::string& kinc) {
    const char* maszk = "999 999 999";
    shell::KimutatasLeiras l;
    l.nev = "kigy";
    l.cim = "Kigyűjtés [" + kinc + "]";
    l.hazon = 22;
    shell::KimutatasOszlop brutto{"Bruttó", "", maszk, 100, true};
    brutto.ertek = [](const shell::Kodlista& lista, int sor) {
        Value a = lista.mezo(sor, "adoalap"), b = lista.mezo(sor, "adoosszeg");
        return Value(table::decimal_of(a) + table::decimal_of(b));
    };
    l.oszlopok = {{"Sorsz.", "sorszam", "", 55},
                  {"Megnevezés", "sornev", "", 260},
                  {"Nettó", "adoalap", maszk, 100, true},
                  {"ÁFA", "adoosszeg", maszk, 100, true},
                  brutto};
    l.idoszak = true;
    l.idoszak_kezdet = 0;  // "Január"
    l.egyszer = true;
    l.valtas_tilt = true;
    l.maximalhato = true;
    l.nyomtatas = "kigynyom";
    l.valtozok = {{"kinc", Value(kinc)}};
    l.szelesseg = 720;
    l.magassag = 480;
    return l;
}

kigyfuttat::kigyfuttat(Kigyfuttat& model, QWidget* parent)
    : shell::kimutatas(
          leiras(model.nev()), model.sorok(),
          [&model](const shell::Period& p, const Halad& h) -> Result<bool> {
              VEXO_TRY(model.futtat(p.tol, p.ig, h));
              return true;
          },
          parent),
      model_(model) {}

}  // namespace vexo::cashbook
