#pragma once
// The rows of a list over a cursor: the record numbers of what the cursor shows (not deleted,
// passing its filter and the list's own), in the cursor's current order. Every list of the
// program is one: the pickers, the registers, the cash-book listing, the invoice lists.
//
// It holds record numbers only, never a copy of the rows: olvas() takes them in one pass over
// the cursor (each record's deleted mark and the fields the filters read), and a field is read
// from the table when a row is shown (mezo), so a view of a whole book costs one number per
// entry and a page of the grid reads only the rows it paints. What other forms or users wrote
// is seen after the next olvas(): a list reads itself again after a form it opened has closed,
// after a deletion and after a new filter.
//
// A list read in parts (set_reszenkent) takes only its first rows at olvas(), the first screen
// and some more, and the rest as it is asked for: the grid's model as the user scrolls to the
// end of what is known (kodlista_view.h), tovabb() up to a row, mind() to the end, and olvas()
// itself as far as the record the cursor stands on. sorok() is then the rows known so far and
// teljes() says whether they are all; the cursor stays where it was. A book on a file server
// thus sends the client what its first screen shows, not the whole book.
//
//     Kodlista lista(cursor, "rovatszam", Kereses::Index, true);   // a picker's rows
//     lista.olvas();
//     for (int sor = first_painted; sor < last_painted; ++sor) paint(lista.mezo(sor, field));
//
//     Kodlista nezet(vexo);        // a listing without a code: rows only, no search
//     vexo.set_filter(filter);     // the listing's own filter stays on its cursor
//     nezet.olvas();
//
// kodlista_view.h shows it in a grid (KodlistaModel).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/result.h"
#include "platform/core/value.h"
#include "platform/table/cursor.h"
#include "shell/elotag.h"

namespace vexo::shell {

// How the search box finds a row.
enum class Kereses {
    Index,   // seek in the table's current order: the first key that begins with the text
    Elotag,  // scan in record order: the first code that begins with the text, exactly
};

class Kodlista {
public:
    // `kod` is the code field the search compares and kod() gives ("" a list without a code).
    explicit Kodlista(table::Cursor& cursor, std::string kod = {}, Kereses kereses = Kereses::Elotag,
                      bool nagybetu = false);

    // Reads the rows again in the cursor's current order; the cursor stays on its record when
    // it is listed, else it goes to the first row (to the end of an empty list).
    Status olvas();
    // The cursor on the first row (on a list without rows: the table's top, at its end).
    Status elejere();
    // Orders the cursor by a tag ("" record order) and reads the rows again.
    Status sorrend(std::string_view tag);

    // Reads the list in parts from the next olvas() on (not with prefix fields, whose index
    // needs every row). The cursor must hold no new records of its own.
    void set_reszenkent(bool be) { reszenkent_ = be; }
    bool reszenkent() const { return reszenkent_; }
    // Every row is known.
    bool teljes() const { return teljes_; }
    // Reads on until row `sor` is known or the list ends.
    Status tovabb(int sor);
    // Reads on to the end of the list.
    Status mind() { return tovabb(INT32_MAX); }
    // The record of the list's last row, found from the table's end without reading the rows
    // before it; 0 for an empty list.
    Result<uint32_t> utolso_recno();
    // Whether the record is one the list shows (not deleted unless the cursor shows deleted
    // records, passing the cursor's filter and the list's own).
    bool listazza(const table::Record& r) const;

    // The rows known (all of them unless the list is read in parts).
    int sorok() const { return int(recnos_.size()); }
    bool ures() const { return recnos_.empty(); }
    uint32_t recno(int sor) const { return recnos_[size_t(sor)]; }
    // The row of a record; -1 when it is not listed (or not read yet).
    int sor_of(uint32_t recno) const;
    // The row of the cursor's current record; -1 when it stands on none that is listed.
    int aktualis() const;

    // A field of a row as the table holds it now, read without moving the cursor (a null
    // value for a field the table lacks).
    Value mezo(int sor, std::string_view field) const;
    Value mezo(int sor, int field) const;
    // The field's index in the table, -1 when it has none (for the readers of many rows).
    int mezo_index(std::string_view field) const { return cursor_.field_index(field); }
    // The code of a row without its trailing blanks.
    std::string kod(int sor) const;

    // The row the typed text finds: the first row for an empty text, nullopt when no row's
    // key (index search) or code (prefix scan) begins with it. The index search leaves the
    // cursor on the record found (at the end after a miss).
    //
    // With upper-casing on, the index search also makes sure that the found row's search
    // field, in capitals, begins with the text; a tag in machine order (which tells capitals
    // from small letters) is then scanned instead.
    Result<std::optional<int>> keres(std::string_view text);
    // The search and the field it compares (the code by default): a register searches the
    // field of its current order.
    void set_kereses(Kereses kereses, std::string mezo);
    // Rows the list leaves out besides the cursor's filter (a category filter); applied by the
    // next olvas().
    void set_szuro(table::Predicate szuro) { szuro_ = std::move(szuro); }
    // Fields the search compares as text instead of seeking the order's tag: it finds the first
    // row in list order one of whose fields (in capitals with upper-casing on) begins with the
    // text. Each olvas() builds their prefix index (elotag.h), so a keystroke costs a few binary
    // searches; the next olvas() applies a change.
    void set_elotag_mezok(std::vector<std::string> mezok) { elotag_mezok_ = std::move(mezok); }

    table::Cursor& cursor() { return cursor_; }
    const table::Cursor& cursor() const { return cursor_; }

private:
    bool egyezik(int sor, const std::string& t) const;
    Result<std::optional<int>> vegignez(const std::string& t);
    void felvesz(uint32_t r, std::vector<std::vector<std::string>>* prefixes);
    // Reads on from where the reading stopped, the cursor moved and put back, until row `sor`
    // is known, or the record `keresett` is listed or passed (0: not asked), or the list ends.
    Status olvas_tovabb(int sor, uint32_t keresett);
    // A list read in parts reads this many rows at first, beyond the screen a grid shows.
    static constexpr int kElso = 100;

    table::Cursor& cursor_;
    std::string kod_;
    std::string mezo_;  // the field the search compares
    Kereses kereses_;
    bool nagybetu_;
    table::Predicate szuro_;
    std::vector<std::string> elotag_mezok_;
    ElotagIndex elotag_;
    std::vector<uint32_t> recnos_;
    // In record order the numbers ascend and a row is found by halving; in a tag's order (or
    // with buffered new records, which have none yet) a map finds it.
    bool novekvo_ = true;
    std::unordered_map<uint32_t, int> rows_;
    bool reszenkent_ = false;
    bool teljes_ = true;
    uint32_t utolso_olvasott_ = 0;  // of a list read in parts: the record the reading stopped on
};

}  // namespace vexo::shell
