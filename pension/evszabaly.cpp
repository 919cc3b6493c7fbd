/*
 * Turns a year into a rule by plain comparisons, keeping no state between calls.
 */
#include "pension/evszabaly.h"

namespace vexo::pension {

bool teaor08(int ev) { return ev >= 2008; }

bool nyenyi_nyugdijbiztositas(int ev) { return ev < 2006; }

const char* nyenyi_zaro(int ev) { return ev < 2006 ? "18" : "90"; }

std::string minimalber_tabla(int ev) {
    // Years below 2007 fall through to the last return, so 2004 gives "berbea06".
    if (ev >= 2009) return "berbea09";
    if (ev == 2008) return "berbea08";
    if (ev == 2007) return "berbea07";
    return "berbea06";
}

bool penztar_regiszterbol(int ev) { return ev >= 2009; }

bool tagdij_lapok_2005(int ev) { return ev >= 2005; }

}  // namespace vexo::pension
