#include "pension/evszabaly.h"

namespace vexo::pension {

bool teaor08(int ev) { return ev >= 2008; }

bool nyenyi_nyugdijbiztositas(int ev) { return ev < 2006; }

const char* nyenyi_zaro(int ev) { return ev < 2006 ? "18" : "90"; }

std::string minimalber_tabla(std::string_view kev) {
    if (kev >= std::string_view("2009")) return "berbea09";
    if (kev == "2008") return "berbea08";
    if (kev == "2007") return "berbea07";
    return "berbea06";
}

bool penztar_regiszterbol(std::string_view kev) { return kev >= std::string_view("2009"); }

bool tagdij_lapok_2005(std::string_view kev) { return kev >= std::string_view("2005"); }

}  // namespace vexo::pension
