#include "benefits/cars/repigyujt.h"

#include "cashbook/konyvolvaso.h"
#include "platform/table/cursor.h"
#include "payroll/lists/mezok.h"
#include "shell/fields.h"
#include "shell/helpers.h"

namespace vexo::benefits::cars {

namespace {

std::string negy(std::string_view s) {
    std::string r(s.substr(0, 4));
    r.resize(4, ' ');
    return r;
}

bool benne(std::string_view tol, std::string_view ig, const std::string& kod) {
    if (tol.find_first_not_of(' ') == std::string_view::npos || ig.find_first_not_of(' ') == std::string_view::npos)
        return false;
    return negy(tol) <= kod && kod <= negy(ig);
}

}  // namespace

RepiTartomany repi_tartomany(const std::filesystem::path& adat) {
    RepiTartomany t;
    auto c = table::Cursor::open((adat / "conf.dbf").string(), table::OpenMode::ReadOnly);
    if (!c || !c->go_top().ok() || c->eof()) return t;
    // The codes as stored: a leading blank is part of a code.
    auto mezo = [&](const char* n) {
        auto v = c->get(n);
        return v && v->is_text() ? v->text() : std::string();
    };
    return RepiTartomany{mezo("repitol1"), mezo("repiig1"), mezo("repitol2"), mezo("repiig2")};
}

bool repi_rovat(const RepiTartomany& t, std::string_view rovat) {
    if (rovat.find_first_not_of(' ') == std::string_view::npos) return false;
    const std::string k = negy(rovat);
    return benne(t.tol1, t.ig1, k) || benne(t.tol2, t.ig2, k);
}

Result<std::vector<RepiSor>> repi_gyujt(const std::string& vexo, const RepiTartomany& t, int ho) {
    std::vector<RepiSor> v;
    VEXO_TRY(cashbook::konyv_olvas(vexo, cashbook::KonyvOlvaso::kSzovegek, [&](const cashbook::Bejegyzes& b) {
        for (const cashbook::Sor& s : b.sorok) {
            if (s.netto.is_zero() || !repi_rovat(t, s.rovat)) continue;
            RepiSor r;
            r.kijelol = !b.datum.is_empty() && b.datum.month() == ho;
            r.datum = b.datum;
            r.fsz = s.rovat;
            r.naplosorsz = std::to_string(b.sorszam);
            r.hivatkozas = b.bizszam.substr(0, 16);
            r.partkod = b.cegkod;
            r.partnev = b.cegnev;
            r.megjegyzes = b.szoveg;
            r.osszeg = s.netto;
            v.push_back(std::move(r));
        }
        return Status{};
    }));
    return v;
}

Decimal kijelolt_osszeg(const std::vector<RepiSor>& sorok) {
    Decimal d;
    for (const RepiSor& s : sorok)
        if (s.kijelol) d += s.osszeg;
    return d;
}

Result<table::Cursor> repi_nyomtatando(const std::vector<RepiSor>& sorok) {
    // The widths of the cash-book fields the rows come from.
    return payroll::lists::sorok_tablaba(
        {{"datum", 'D', 8},
         {"fsz", 'C', 4},
         {"naplosorsz", 'C', 10},
         {"hivatkozas", 'C', 16},
         {"partkod", 'N', 6, 0},
         {"partnev", 'C', 25},
         {"megjegyzes", 'C', 25},
         {"osszeg", 'N', 14, 0}},
        sorok, [](const RepiSor& s) { return s.kijelol; },
        [](const RepiSor& s) -> table::FieldValues {
            return {{"datum", Value(s.datum)},
                    {"fsz", Value(s.fsz)},
                    {"naplosorsz", Value(s.naplosorsz)},
                    {"hivatkozas", Value(s.hivatkozas)},
                    {"partkod", Value(Decimal(s.partkod))},
                    {"partnev", Value(s.partnev)},
                    {"megjegyzes", Value(s.megjegyzes)},
                    {"osszeg", Value(s.osszeg)}};
        });
}

std::string repi_idoszak(const std::vector<RepiSor>& sorok, size_t sor) {
    return sor < sorok.size() && !sorok[sor].datum.is_empty() ? shell::honap(sorok[sor].datum.month()) : std::string();
}

}  // namespace vexo::benefits::cars
