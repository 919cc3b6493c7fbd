// The four years' sheets: form type, screen and the payroll fields written on saving. The screens
// are the tax forms' (taxforms/adatlap_kepernyok.h), which the annual data sheets share; field
// names follow the rows of the 2011 sheet, so a field may stand under another printed row number
// in a later year.

#include <cctype>

#include "payroll/entry/adatlap.h"
#include "platform/years/evtabla.h"
#include "taxforms/adatlap_kepernyok.h"

namespace vexo::payroll::entry {

namespace {

using Lekepezes = std::vector<std::pair<std::string, std::string>>;

// The year's sheet under the pay-brought-forward form the year table names, of the dictionary type
// of the data sheet its row names ("adatlap10": "ADATLAP10").
AdatlapEv sheet(int year, Lekepezes lekepezes) {
    const years::Ev& e = *years::ev(year);
    std::string tipus(e.adatlap);
    for (char& c : tipus) c = char(std::toupper(static_cast<unsigned char>(c)));
    return {year, std::string(e.hozott), std::move(tipus), std::move(lekepezes),
            taxforms::adatlap_kepernyo(year, taxforms::AdatlapFajta::Hozott)};
}

}  // namespace

const std::vector<AdatlapEv>& adatlap_evek() {
    static const std::vector<AdatlapEv> evek = [] {
        std::vector<AdatlapEv> v;
        v.push_back(sheet(2011,
                     Lekepezes{{"bruttober", "f14d"}, {"ovadoalap", "f14d"}, {"adoakieg", "f15d"}, {"ovadoalap2", "f16d"},
                               {"csalkedv", "f17d"}, {"szjaalap", "f18d"}, {"szja", "f21b"}, {"hozaji", "f22a"},
                               {"adojovo", "f22b"}, {"szjacsok", "f23b"}, {"fizszja", "f26b"}}));
        v.push_back(sheet(2012,
                     Lekepezes{{"bruttober", "f14d"}, {"ovadoalap", "f14d"}, {"aaakieg", "f15d"}, {"adoakieg", "f16d"},
                               {"ovadoalap2", "f17d"}, {"csalkedv", "f18d"}, {"szjaalap", "f19d"}, {"szja", "f21b"},
                               {"szjacsok", "f23b"}, {"fizszja", "f26b"}}));
        const Lekepezes l2013{{"bruttober", "f14d"}, {"ovadoalap", "f14d"}, {"csalkedv", "f18d"}, {"szjaalap", "f19d"},
                              {"szja", "f21b"}, {"szjacsok", "f23b"}, {"fizszja", "f26b"}};
        v.push_back(sheet(2013, l2013));
        // 2014: 2013's fields and the family contribution allowance claimed from each contribution.
        Lekepezes l2014 = l2013;
        l2014.insert(l2014.end(), {{"mnyugjar3", "f600b"}, {"mnyugjar3p", "f601b"}, {"mnyugjar", "f602b"}});
        v.push_back(sheet(2014, std::move(l2014)));
        return v;
    }();
    return evek;
}

const AdatlapEv* adatlap_ev(int year) {
    for (const AdatlapEv& e : adatlap_evek())
        if (e.ev == year) return &e;
    return nullptr;
}

}  // namespace vexo::payroll::entry
