// The conversion of the 2010 declaration tables made before sheet 1008-16 and the pension-fund
// rules of October 2010, as one unit (atir08): the columns of 1008m3.dbf that the dictionary marks
// "20100401" and that the table lacks; and, once per company-year, the column f22433a of
// 1008m.dbf (its presence is the mark of the conversion) with "I" where a fund identifier is
// given and "N" elsewhere, the fund fee of October to December moved into the member's pension
// contribution, and "249" of those months' simplified employment turned into "239". The month
// list sets row 409 of January anew at every opening (januar1008).
#include <filesystem>

#include "platform/table/structure.h"
#include "shell/helpers.h"
#include "shell/lockholder.h"
#include "taxforms/bev08.h"
#include "taxforms/bev1008.h"
#include "taxforms/olvaso.h"

namespace vexo::taxforms {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFo = "1008m.dbf";
constexpr const char* kHarmadik = "1008m3.dbf";

Decimal szam_ertek(const table::Schema& s, const std::vector<Value>& r, const char* mezo) {
    const int i = s.find(mezo);
    return i < 0 ? Decimal(0) : szam(r[size_t(i)]);
}
void beallit(const table::Schema& s, std::vector<Value>& r, const char* mezo, Value v) {
    if (const int i = s.find(mezo); i >= 0) r[size_t(i)] = std::move(v);
}

void fo_rekord(const table::Schema& s, std::vector<Value>& r) {
    const int azon = s.find("f020a");
    const bool tag = azon >= 0 && !shell::text::trim(szoveg(r[size_t(azon)])).empty();
    beallit(s, r, "f22433a", Value(tag ? "I" : "N"));
    const Decimal ho = szam_ertek(s, r, "ho");
    if (ho >= Decimal(10)) {
        beallit(s, r, "f0569ca", Value(szam_ertek(s, r, "f0569ca") + szam_ertek(s, r, "f0570ca")));
        beallit(s, r, "f0570aa", Value(""));
        beallit(s, r, "f0570ca", Value(Decimal(0)));
    }
}

void harmadik_rekord(const table::Schema& s, std::vector<Value>& r) {
    const int kod = s.find("f821c");
    if (kod < 0 || szam_ertek(s, r, "ho") < Decimal(10)) return;
    if (shell::text::trim(szoveg(r[size_t(kod)])) == "249") r[size_t(kod)] = Value("239");
}

}  // namespace

Status atalakit1008(const Ev08&, const std::vector<Mezo>& mezok, const fs::path& /*adatmappa*/, const fs::path& ktar,
                    shell::LockNotes* jegyek) {
    // New tables are made whole; only tables of an older version are converted.
    std::error_code ec;
    if (!fs::exists(ktar / kFo, ec) || !fs::exists(ktar / kHarmadik, ec)) return {};
    std::vector<table::FieldDef> aprilis;
    for (const Mezo& r : mezok)
        if (shell::text::trim(r.bevtip) == "1008M3" && shell::text::trim(r.xml1).rfind("20100401", 0) == 0)
            aprilis.push_back({r.field_name, r.field_type, r.field_len, r.field_dec});
    const Terv08 terv = [&](std::vector<table::Cursor>& t) -> Result<std::vector<Atiras08>> {
        std::vector<Atiras08> v;
        const bool regi = t[0].schema().find("f22433a") < 0;
        std::vector<table::FieldDef> hiany;
        for (const table::FieldDef& d : aprilis)
            if (t[1].schema().find(d.name) < 0) hiany.push_back(d);
        if (regi) v.push_back({kFo, {{"f22433a", 'C', 1, 0}}, fo_rekord});
        if (regi || !hiany.empty())
            v.push_back({kHarmadik, hiany,
                         regi ? std::function<void(const table::Schema&, std::vector<Value>&)>(harmadik_rekord) : nullptr});
        return v;
    };
    // Held, the tables name their converter to a user refused meanwhile (a note that cannot be
    // written leaves the conversion as it is).
    auto r = atir08(ktar, {kFo, kHarmadik}, terv, [jegyek](const std::vector<std::string>& utak) {
        if (jegyek)
            for (const std::string& u : utak) (void)jegyek->hold_table(u);
    });
    if (!r) return r.error();
    return {};
}

Status januar1008(const Ev08& ev, Tablak08& t, const fs::path& adatmappa) {
    auto sz = szabaly08_betolt(ev, adatmappa);
    if (!sz) return sz.error();
    const Decimal szorzo = (Decimal(100) + sz->adoalapkieg) / Decimal(100);
    // A cursor of its own on the held table, unbuffered, so that each record is written as it is
    // set; a run cut short is done again whole at the next opening.
    auto c = t.tabla(0).again();
    if (!c) return c.error();
    if (c->field_index("f04162da") < 0 || c->field_index("f0416da") < 0) return {};
    return table::replace_all(
        *c, "f04162da", [&](const table::Record& r) -> Result<Value> {
            auto v = r.get("f0416da");
            if (!v) return v.error();
            return Value(forint(szam(*v) * szorzo));
        },
        [](const table::Record& r) {
            auto ho = r.get("ho");
            return ho && szam(*ho) == Decimal(1);
        });
}

}  // namespace vexo::taxforms
