#pragma once
// `afabeva14`, `afabeva13`, `afabeva12`, `afabeva11`, `afabeva10`, `afabeva9`, `afabeva2`,
// `afabeval`: the VAT return form over its tables, one model for every yearly member
// (afabevkeret.h). The shipped rows table of the year is only read: the form computes into a
// work copy of its own, so two users computing returns of the same generation never see each
// other's figures, and no form holds the table for itself. From 2012 page 2 lists the
// agricultural items (`mgnyil`) of the period and kind; page 3 (2013, 2014) the itemised
// partners and invoices, in the work tables `tetafapartner` (tempf2) and `tetafaszamlak`
// (tempf3). The members to 2011 have the rows alone.
//
//     auto f = Afabeva::nyit(*afabev_ev(2014), utak);
//     VEXO_TRY(f->rendezes(idoszak, halad));        // "Rendezés"
//     f->sorok()                                    // page 1's rows
//     auto terv = f->export_terv(mappa, ma);         // the export's files
//
// The window is afabeva_view.h.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cashbook/konyvolvaso.h"
#include "platform/core/collation.h"
#include "platform/table/cursor.h"
#include "shell/filedialog.h"
#include "shell/kimutatas.h"
#include "vat/afabev.h"
#include "vat/afabevexp.h"
#include "vat/afabevkeret.h"

namespace vexo::vat {

// The message of a rows table that is missing its rows or its identifiers.
std::string nincs_telepitve(const AfabevEv& ev);

class Afabeva {
public:
    struct Utak {
        std::filesystem::path adatmappa;  // rovatok, vallalk, ktjelleg, the rows table
        std::string hova, hovas, hovap, mgnyil;
        std::string aktazon;
        CollationKind rendezes = CollationKind::Machine;  // the name order of page 3
        int ev = 0;  // the books' year (0 the member's own): the rate split of 2000-2008
    };
    static Result<Afabeva> nyit(const AfabevEv& ev, Utak u);
    Afabeva(Afabeva&&) noexcept = default;

    const AfabevEv& ev() const { return *ev_; }
    AfabevAllapot& allapot() { return allapot_; }

    // "Rendezés": the period's return into the rows and, 2013 and 2014, the itemised data.
    // A rows table without rows stops before anything is read or written.
    Status rendezes(const AfabevIdoszak& p, const cashbook::Haladas& h = {});
    const std::vector<BevSor>& eredmeny() const { return eredmeny_; }
    // The unpaid purchase VAT of the last computation (2000-2010).
    const Decimal& afaszum() const { return afaszum_; }
    const TetelesAdat& teteles() const { return teteles_; }

    // Page 1: the rows with their amounts (the work copy).
    table::Cursor& sorok() { return sorok_->cursor(); }
    // Page 3 (none in 2012).
    table::Cursor* partnerek() { return partner_ ? &partner_->cursor() : nullptr; }
    table::Cursor* szamlak() { return szamla_ ? &szamla_->cursor() : nullptr; }
    // The invoices of one partner (the row-change step); 0 none.
    void szamlak_szur(int64_t partkod);

    // Page 2 (from 2012): the items whose return date lies in the period, of the kind (sales or
    // purchases).
    table::Cursor& mgnyil() { return *mgnyil_; }
    void mg_szur(const AfabevIdoszak& p, bool ertekesites);
    // Items the list shows.
    Result<int> mg_darab();
    // "Adószám", "Bevallás d.", "Teljesítés": the tag; "" record order.
    Status mg_rendez(std::string_view tag);
    // The array of a new item ("today" for both dates) and of the item at `recno`.
    std::vector<Value> mg_uj_tomb(const Date& ma) const;
    Result<std::vector<Value>> mg_tomb(uint32_t recno);
    // Writes the saved array: a new record, or the item at `recno` against the item as read
    // when mg_tomb() read it (another user's change meanwhile: nothing is written, Conflict).
    Status mg_ment_uj(const std::vector<Value>& mgft);
    Status mg_ment(uint32_t recno, const std::vector<Value>& mgft);
    Status mg_torol(uint32_t recno);
    // The items of the period, both kinds, in the list's order.
    Result<std::vector<MgTetel>> mg_tetelek(const AfabevIdoszak& p);

    // The files of the export of the last computation; `cel` a folder (2013, 2014) or a file
    // (2012 and earlier). An error when the rows table holds no identifier to export under, and
    // for the return up to 1999, which has no export.
    Result<ExportTerv> export_terv(const std::string& cel, const Date& ma);
    // The export button once its target is chosen (`cel` as export_terv takes it): the files
    // planned, the notice of partners without a tax number, the files written, the hand-over.
    // Every failure is told through `p` and returned.
    Status exportal(const std::string& cel, const Date& ma, shell::Prompter& p, const shell::AbevBeallitas& abev);
    // The same with the target asked as the button asks it: a folder for the members with
    // itemised data, else the file ("File neve:"), the name offered from the client and today.
    Status exportal(shell::FileDialog& d, const Date& ma, shell::Prompter& p, const shell::AbevBeallitas& abev);
    // The name the export offers.
    std::string export_javaslat(const Date& ma) const;

private:
    Afabeva() = default;
    Status sorok_ir();
    Status teteles_ir();

    const AfabevEv* ev_ = nullptr;
    Utak u_;
    AfabevAllapot allapot_;
    std::vector<BevSor> ures_sorok_, eredmeny_;
    Decimal afaszum_;
    TetelesAdat teteles_;
    std::optional<shell::Munkatabla> sorok_, partner_, szamla_;
    std::optional<table::Cursor> mgnyil_, mg_modosito_;
    uint32_t mg_olvasott_ = 0;
    std::optional<AfabevIdoszak> mg_idoszak_;
    bool mg_ertekesites_ = true;
};

}  // namespace vexo::vat
