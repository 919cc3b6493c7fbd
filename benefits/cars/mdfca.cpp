#include "benefits/cars/mdfca.h"

#include "benefits/cars/ca1201.h"
#include "platform/years/evtabla.h"
#include "shell/fields.h"
#include "shell/mdftelepit.h"

namespace vexo::benefits::cars {

Result<std::vector<shell::MdfUrlap>> mdf_urlapok_ca(const std::filesystem::path& adatmappa) {
    shell::MdfUrlap u;
    u.nev = "Cégautóadó-bevallás (" + std::string(kCatabla) + ")";
    for (const years::Ev& e : years::tabla())
        if (e.menu.cegauto_export == "1201") u.kodok.push_back(bevallas_kod(e.ev));
    Status st = shell::mdf_olvas_zarolva(adatmappa / kCatabla, [&](table::Cursor& c) -> Status {
        VEXO_TRY(c.go_top());
        while (!c.eof()) {
            std::string sor = shell::field_text(c, "sorsz");
            while (!sor.empty() && sor.back() == '.') sor.pop_back();
            for (const char* o : kCellak) {
                shell::MdfCel cel;
                cel.sor = sor;
                cel.oszlop = o;
                cel.kulcs = std::string(kCatabla) + "/" + sor + "/" + o;
                cel.tipus = 'N';
                cel.tabla = kCatabla;
                cel.recno = c.recno();
                cel.mezo = std::string(o) + "imp";
                cel.jelenlegi = shell::field_text(c, cel.mezo);
                cel.leiras = std::string(kCatabla) + " " + sor + ". sor " + o;
                u.celok.push_back(std::move(cel));
            }
            VEXO_TRY(c.skip());
        }
        return {};
    });
    if (!st.ok() && st.error().kind != ErrorKind::NotFound) return st.error();
    return std::vector<shell::MdfUrlap>{std::move(u)};
}

void mdf_bejegyez_ca() { shell::mdf_forras_bejegyez("catabla2012", &mdf_urlapok_ca); }

}  // namespace vexo::benefits::cars
