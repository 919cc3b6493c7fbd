// Every year's monthly declaration as the program describes it, whole, against golden text: the
// sheets in tab order (page, caption, sections, rows with their numbers, captions and boxes), the
// checks of the code and mark boxes with their messages and the values put back, the headers of
// the import files, the repeatable sheets, the click toggles and the hidden boxes. A year written
// as what differs from another year must come out exactly as before.
// (LEDVORA_GOLDEN=1 writes the files anew.)
#include <gtest/gtest.h>

#include <sstream>

#include "taxforms/bev0808.h"
#include "taxforms/bev0908.h"
#include "taxforms/bev1008.h"
#include "taxforms/bev1108.h"
#include "taxforms/bev1208.h"
#include "taxforms/bev1308.h"
#include "taxforms/bev1408.h"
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

}  // namespace
