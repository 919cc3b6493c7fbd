#include "vat/mdfsorok.h"

#include <map>
#include <set>

#include "shell/fields.h"
#include "shell/mdftelepit.h"
#include "vat/afabevkeret.h"

namespace vexo::vat {

Result<std::vector<shell::MdfUrlap>> mdf_urlapok_afa(const std::filesystem::path& adatmappa) {
    // The shipped places give the rows of one column their role; without them the file's letters do.
    auto helyek = shell::mdf_helyek(adatmappa);
    if (!helyek) helyek = std::vector<shell::MdfHely>{};
    std::vector<shell::MdfUrlap> v;
    for (const char* nev : {"afabeva14", "afabeva13", "afabeva12", "afabeva11", "afabeva10", "afabeva9", "afabeva2"}) {
        const AfabevEv* ev = afabev_tag(nev);
        if (!ev || ev->nyomtatvany.empty()) continue;
        shell::MdfUrlap u;
        u.nev = ev->nyomtatvany;
        u.kodok = {ev->nyomtatvany};
        u.sortabla.tablak = {ev->sortabla};
        if (ev->nev == "afabeva14") u.sortabla.tablak.push_back("afab2015.dbf");
        // The rows the form prints with one column only: a row of one line in the file takes that role.
        std::map<std::string, std::set<std::string>> oszlopai;
        for (const shell::MdfHely& h : *helyek)
            if (h.nyomtatvany == ev->nyomtatvany) oszlopai[h.sor].insert(h.oszlop);
        for (auto& [sor, o] : oszlopai)
            if (o.size() == 1) u.sortabla.szerepek[sor] = *o.begin();
        const std::string tabla = ev->sortabla.substr(0, ev->sortabla.rfind('.'));
        Status st = shell::mdf_olvas_zarolva(adatmappa / ev->sortabla, [&](table::Cursor& c) -> Status {
            VEXO_TRY(c.go_top());
            u.sortabla.ures = c.eof();
            while (!c.eof()) {
                const std::string sz = shell::field_text(c, "sorszam");
                if (!sz.empty())
                    for (const char* o : {"alap", "ado"}) {
                        shell::MdfCel cel;
                        cel.sor = sz;
                        cel.oszlop = o;
                        cel.kulcs = tabla + "/" + sz + "/" + o;
                        cel.tipus = 'N';
                        cel.tabla = ev->sortabla;
                        cel.recno = c.recno();
                        cel.mezo = o == std::string("alap") ? "expalap" : "expafa";
                        cel.jelenlegi = shell::field_text(c, cel.mezo);
                        cel.leiras = ev->sortabla + " " + sz + ". sor " + (cel.mezo == "expalap" ? "adóalap" : "adó");
                        u.celok.push_back(std::move(cel));
                    }
                VEXO_TRY(c.skip());
            }
            return {};
        });
        if (!st.ok()) return Error(st.error().kind, "A bevallás sorainak táblája (" + ev->sortabla + ") nem olvasható: " + st.error().message);
        v.push_back(std::move(u));
    }
    return v;
}

void mdf_bejegyez_afa() { shell::mdf_forras_bejegyez("afa", &mdf_urlapok_afa); }

}  // namespace vexo::vat
