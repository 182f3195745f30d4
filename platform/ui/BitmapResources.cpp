/*
 * Renders a registered SVG picture into a toolkit bitmap at its registered pixel size, and assigns
 * the caller's bitmap only once the lookup, the parsing and the rendering have succeeded.
 */
#include "BitmapResources.h"

#include <wx/bitmap.h>
#include <wx/bmpbndl.h>

bool LoadResourceBitmap(const std::string& name, wxBitmap& bitmap) {
    const CBitmapResourceDef* def = BitmapResources::Find(name);
    if (!def || def->m_width <= 0 || def->m_height <= 0)
        return false;
    wxBitmapBundle bundle = wxBitmapBundle::FromSVG(def->m_svg.c_str(), wxSize(def->m_width, def->m_height));
    if (!bundle.IsOk())
        return false;
    wxBitmap made = bundle.GetBitmap(wxSize(def->m_width, def->m_height));
    if (!made.IsOk())
        return false;
    bitmap = made;
    return true;
}
