// Every year's monthly declaration as the program describes it, whole, against golden text: the
// sheets in tab order (page, caption, sections, rows with their numbers, captions and boxes), the
// checks of the code and mark boxes with their messages and the values put back, the headers of
// the import files, the repeatable sheets, the click toggles and the hidden boxes. A year written
// as what differs from another year must come out exactly as before.
// (LEDVORA_GOLDEN=1 writes the files anew.)
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "taxforms/bev0808.h"
#include "taxforms/bev0908.h"
#include "taxforms/bev1008.h"
#include "taxforms/bev1108.h"
#include "taxforms/bev1208.h"
#include "taxforms/bev1308.h"
#include "taxforms/bev1408.h"
#include "platform/years/evtabla.h"
#include "shell/mdftelepit.h"
#include "taxforms/tests/fixture.h"

using namespace vexo;
using namespace vexo::taxforms;
using namespace vexo::taxforms::test;

namespace {

std::string lista(const std::vector<std::string>& v) {
    std::string s = "[";
    for (size_t i = 0; i < v.size(); ++i) s += (i ? "|" : "") + v[i];
    return s + "]";
}

std::string leiras(const Ev08& ev) {
    std::ostringstream o;
    o << "ev " << ev.ev << " kod " << ev.kod << " rovid " << ev.rovid << " urlap " << ev.urlap << " lista "
      << ev.lista << " beallitas " << ev.beallitas << "\n";
    for (const Tabla08& t : ev.tablak) o << "tabla " << t.alias << " " << t.fajl << " " << t.tipus << "\n";
    for (const Lap08& l : ev.lapok) {
        o << "lap " << l.oldal << " \"" << l.felirat << "\"\n";
        for (const Szakasz08& sz : l.szakaszok) {
            o << "  szakasz \"" << sz.cim << "\"\n";
            for (const Sor08& s : sz.sorok) o << "    sor " << s.szam << " \"" << s.felirat << "\" " << lista(s.mezok) << "\n";
        }
    }
    for (const Ellenorzes08& e : ev.ellenorzesek)
        o << "ell " << lista(e.mezok) << " " << lista(e.engedett) << " ures " << e.ures_is << " \"" << e.uzenet
          << "\" cim \"" << e.cim << "\" ikon " << static_cast<int>(e.ikon) << " vissza \"" << e.vissza << "\" ha "
          << e.ha_mezo << "=" << e.vissza_ha << " elotte " << e.szabaly_elotte << "\n";
    o << "egyedi " << ev.egyedi_sorok << " " << ev.egyedi_dlapok << " koteg " << ev.koteg_sorok << " "
      << ev.koteg_dlapok << "\n";
    for (const DLap08& d : ev.egyedi_lapok) o << "egyedi_lap " << d.index << " " << d.lap << " " << d.oldal << "\n";
    for (const DLap08& d : ev.koteg_lapok) o << "koteg_lap " << d.index << " " << d.lap << " " << d.oldal << "\n";
    for (const Ismetlodo08& i : ev.ismetlodo) o << "ismetlodo " << i.oldal << " " << i.jel << "\n";
    for (const Kapcsolo08& k : ev.kapcsolok) o << "kapcsolo " << k.mezo << " " << k.oldal << " " << k.jel << " " << k.csak_jel << "\n";
    for (const Doboz08& d : ev.kattinthato) o << "kattinthato " << d.mezo << " " << d.oldal << "\n";
    o << "rejtettek " << lista(ev.rejtettek) << "\n";
    o << "szabalyok " << lista(ev.szabalyok) << "\n";
    for (const EvTabla08& t : ev.ev_tablai) o << "ev_tabla " << t.alias << " " << t.fajl << "\n";
    for (const Potlas08& p : ev.potlas) {
        o << "potlas " << p.tabla << " " << p.ha_nincs;
        for (const table::FieldDef& f : p.oszlopok) o << " " << f.name << ":" << f.type << f.width << "," << f.decimals;
        o << "\n";
    }
    for (const NullaSzabaly08& n : ev.nullak) o << "nulla " << n.kod << "\n";
    o << "kiva_szakkep " << ev.a_kiva_szakkep << " a_lista " << ev.a_lista << " kilepett_szuro " << ev.kilepett_szuro
      << " evi_berek " << ev.evi_berek << " sor445 " << ev.modul.sor445 << "\n";
    o << "jan_jun " << lista(ev.lapok_jan_jun) << " jul_dec " << lista(ev.lapok_jul_dec) << "\n";
    o << "kettos " << ev.kettos_tabla << " " << lista(ev.kettos) << "\n";
    return o.str();
}

// Every member the program has (evek08), each against its golden text "leiras_<rovid>.txt".
TEST(Leiras08, EveryYearWhole) {
    for (const Ev08* ev : evek08()) golden_bytes(leiras(*ev), ("leiras_" + ev->rovid + ".txt").c_str());
}

// A year that only adds rows is the year before's member under its names, with the boxes its
// places give: its description is 2014's golden text with the year's names, one box joined to the
// row of its number, one new row after the row of the box placed before it, one hidden box; the
// places of another form are not its.
TEST(Leiras08, AYearThatOnlyAddsRowsIsTheYearBeforeWithTheBoxesItsPlacesGive) {
    years::Ev sor = *years::ev(2015);
    sor.bevallas = "1508m";
    sor.lista = "beraszol1508";
    const std::vector<shell::MdfHely> helyek = {
        {"1408M", "1408M", "f0999da", "1408-04", "2", "375", "d", "Másik nyomtatvány sora"},
        {"1508M", "1508M", "f0367da", "1508-04", "2", "368", "d", "Más jogcímen kifizetett, 27%-os EHO-köteles jövedelem"},
        {"1508M", "1508M", "f0367ea", "1508-04", "2", "368", "e", "Más jogcímen kifizetett, 27%-os EHO-köteles jövedelem"},
        {"1508M", "1508M", "f0376da", "1508-04", "2", "374", "d", "A 371. sorból bérnek minősülő összeg"},
        {"1508M", "1508M", "f0377aa", "1508-04", "2", "375", "a", "Próbasor [1/2]"},
        {"1508M", "1508M", "f0377da", "1508-04", "2", "375", "d", "Próbasor [2/2]"},
        {"1508M", "1508M2", "f15999", "1508-08", "6", "", "", "", true},
    };
    const Ev08 e = ev08_utana(ev1408(), sor, helyek);

    std::string vart = read_file(source_dir() / "taxforms/tests/golden/leiras_1408.txt");
    auto csere = [&](const std::string& regi, const std::string& uj) {
        for (size_t i = vart.find(regi); i != std::string::npos; i = vart.find(regi, i + uj.size()))
            vart.replace(i, regi.size(), uj);
    };
    csere("ev 2014", "ev 2015");
    csere("1408", "1508");
    csere("berbea14", "berbea15");
    csere("[f0367ba|f0367ca|f0367da]", "[f0367ba|f0367ca|f0367da|f0367ea]");
    csere("[f0376da]\n", "[f0376da]\n    sor 375 \"Próbasor\" [f0377aa|f0377da]\n");
    csere("rejtettek []", "rejtettek [f15999]");
    EXPECT_EQ(leiras(e), vart);
    EXPECT_EQ(e.modul.kitolt, ev1408().modul.kitolt);
    EXPECT_EQ(e.modul.valtozott, ev1408().modul.valtozott);
    EXPECT_EQ(e.modul.ellenoriz, ev1408().modul.ellenoriz);
}

}  // namespace
