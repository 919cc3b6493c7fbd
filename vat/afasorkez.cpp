#include "vat/afasorkez.h"

#include "vat/afabevkeret.h"

namespace vexo::vat {

namespace {

using shell::Torzs;
using shell::TorzsLeiras;
using shell::TorzsMezo;
using shell::Vezerlo;

shell::TorzsLeiras make() {
    TorzsLeiras l;
    l.nev = "afasorkez";
    l.fejlec = "ÁFA bevallás sorai";
    l.tabla = [](const shell::Globals& g) {
        const AfabevEv* ev = afabev_ev(g.ev);
        return ev ? ev->sortabla : std::string("afab2014.dbf");
    };
    l.oszlopok = {{"Sor", "sorszam", -1, "", 60}, {"Megnevezés", "sornev"}};
    l.kod = "sorszam";
    TorzsMezo sz("sorszam", "&Sor:");
    sz.mikor = shell::Mikor::UjRekord;  // the number is the file's
    l.mezok.push_back(sz);
    TorzsMezo nev("sornev", "Megne&vezés:");
    nev.formatum = "K";
    l.mezok.push_back(nev);
    for (const char* m : {"sorbameg1", "sorbameg2", "sorbameg3"}) {
        TorzsMezo t(m, m == std::string("sorbameg1") ? "&További sorok:" : "", Vezerlo::Szoveg, "999");
        t.uj_sor = m == std::string("sorbameg1");
        t.tipp = "A sor összegei ezekbe a sorokba is bekerülnek (összesítő és záró sorok)";
        l.mezok.push_back(t);
    }
    TorzsMezo kiv("kivalaszt", "A sorválasztó &kínálja", Vezerlo::Jelolo);
    kiv.hianyozhat = true;  // the rows of the years to 2011 have no picker mark
    l.mezok.push_back(kiv);
    l.hookok.alapertekek = [](Torzs&) -> Status { return Error(ErrorKind::Invalid, kAfasorUj); };
    l.hookok.uj_kulcs = [](Torzs&) -> Status { return Error(ErrorKind::Invalid, kAfasorUj); };
    l.hookok.torolheto = [](Torzs& t) {
        t.prompter().message(shell::Ikon::Figyelmeztetes, "Figyelem!", kAfasorTorles);
        return false;
    };
    return l;
}

}  // namespace

const shell::TorzsLeiras& afasorkez_leiras() {
    static const shell::TorzsLeiras l = make();
    return l;
}

}  // namespace vexo::vat
