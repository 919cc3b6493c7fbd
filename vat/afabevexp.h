#pragma once
// The export of the VAT return of 2012-2014 for the tax authority's form program: the return
// file (header, client block, rows, sheets 07 and 08 of the agricultural items), from 2013 one
// file per itemised partner (sheets 01 and 02) and the list file of the batch; then the
// hand-over. The files are built as values first and written afterwards, each whole or not at
// all; a file that cannot be written stops the export before the list and the hand-over.
//
//     auto terv = export_terv(ev, adatok, "/home/x/", ma);
//     VEXO_TRY(export_ir(terv));
//     export_atad(ev, terv, abev, prompter);

#include <set>
#include <string>
#include <vector>

#include "platform/core/date.h"
#include "platform/core/decimal.h"
#include "platform/core/result.h"
#include "shell/abevexport.h"
#include "shell/impfajl.h"
#include "shell/prompter.h"
#include "vat/afabev.h"
#include "vat/afabevkeret.h"

namespace vexo::vat {

// An agricultural item (`mgnyil`) of the period.
struct MgTetel {
    bool bevkia = true;  // a sale (sheet 07); false: a purchase (sheet 08)
    std::string partadosz, tmegnev, vtsz;
    Date datum, bevdatum;
    Decimal menny, netto;
};

// A row amount of the return in thousands: empty for exactly 0 forints, "0" for 1 to 499.
std::string ezer_sor(const Decimal& forint);
// A sheet amount in thousands: empty whenever the rounded amount is 0.
std::string ezer_lap(const Decimal& forint);

// The six lines of an agricultural item as row `szamlalo` (1-36) of page `oldal`; nothing
// outside 1-36.
void e07(shell::ImpFajl& f, const MgTetel& t, int szamlalo, int oldal);
void e08(shell::ImpFajl& f, const MgTetel& t, int szamlalo, int oldal);
// The four lines of an itemised invoice at position `szamlalo` of page `oldal` of sheet 01
// (sales) or 02 (purchases).
void m01(shell::ImpFajl& f, const TetSzamla& s, int szamlalo, int oldal);
void m02(shell::ImpFajl& f, const TetSzamla& s, int szamlalo, int oldal);

// What an export writes from.
struct ExportAdatok {
    AfabevUgyfel ugyfel;
    std::string aktazon;           // `conf.aktazon`
    AfabevIdoszak idoszak;         // of the last computation
    std::vector<BevSor> sorok;     // the computed rows
    std::vector<MgTetel> tetelek;  // the agricultural items of the period, in the page's order
    TetelesAdat teteles;           // 2013, 2014
};

// The return file of the period.
shell::ImpFajl bevallas_fajl(const AfabevEv& ev, const ExportAdatok& a, const Date& ma);
// The file of one itemised partner, from its invoices.
shell::ImpFajl partner_fajl(const AfabevEv& ev, const ExportAdatok& a, const TetPartner& p,
                            const std::vector<TetSzamla>& szamlak);
// The name of a partner's file in `mappa`: its tax number kept to digits and hyphens, and
// "_2", "_3" ... before ".imp" when an earlier partner of the export took the name.
std::string partner_fajlnev(const AfabevEv& ev, const std::string& mappa, const TetPartner& p, const AfabevIdoszak& i,
                            std::set<std::string>& foglalt);

struct ExportFajl {
    std::string path;
    shell::ImpFajl tartalom;
};
struct ExportTerv {
    std::vector<ExportFajl> fajlok;  // the return file first, then the partner files
    std::string lista;               // the list file's path; "" (2012) none
    int partnerfajlok = 0;           // `szamlaloz`
    bool hianyzo_adoszam = false;    // partners left out for want of a tax number
};
// `cel`: the folder (2013, 2014; ending with a separator) or the chosen file (2012).
ExportTerv export_terv(const AfabevEv& ev, const ExportAdatok& a, const std::string& cel, const Date& ma);
// Writes every file, then the list; stops at the first that cannot be written, the message
// naming it.
Status export_ir(const ExportTerv& t);
// The messages of a finished export and the hand-over the user agrees to.
Status export_atad(const AfabevEv& ev, const ExportTerv& t, const std::string& mappa, const shell::AbevBeallitas& b,
                   shell::Prompter& p);

}  // namespace vexo::vat
