#pragma once
// `bevsorki`, "Áfabevallás sorának kiválasztása": the rows of afabeval.dbf that the picker
// offers (`kivalaszt`), in record order, found by the beginning of their row number. The result
// goes into `n1`: the chosen row, "" after "Mégsem", four blanks when the window is closed
// otherwise. The window is bevsorki_view.h.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/result.h"

namespace vexo::vat {

struct BevsorkiSor {
    std::string sorszam;  // as stored, trailing blanks removed
    std::string sornev;
};

class Bevsorki {
public:
    // The offered rows of the table, read once on a cursor of the picker's own.
    static Result<Bevsorki> nyit(const std::string& tabla);
    const std::vector<BevsorkiSor>& sorok() const { return sorok_; }
    // The first row whose stored number begins with the text, blanks around the text removed
    // (an empty text: the first row); -1 when none.
    int keres(std::string_view szoveg) const;

private:
    std::vector<BevsorkiSor> sorok_;
};

}  // namespace vexo::vat
