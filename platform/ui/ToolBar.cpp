/*
 * Fills a wxToolBar from a resource definition in two passes: the first checks that every button
 * has an icon that parses, the second adds the tools. A missing picture therefore fails the load
 * before the bar has been changed.
 */
#include "ToolBar.h"

#include "Menu.h"
#include "Resources.h"
#include "StandardIds.h"

#include <wx/bmpbndl.h>

BOOL CToolBar::CreateEx(wxWindow* parent, UINT id) {
    return wxToolBar::Create(parent, CommandToWxId(id), wxDefaultPosition, wxDefaultSize,
                             wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER)
               ? TRUE
               : FALSE;
}

BOOL CToolBar::LoadToolBar(UINT resourceId) {
    const CToolBarDef* def = Resources::FindToolBar(resourceId);
    if (!def)
        return FALSE;
    wxSize size(def->m_buttonWidth, def->m_buttonHeight);
    for (UINT command : def->m_buttons) {
        if (command == 0)
            continue;
        const std::string* svg = Resources::FindToolIcon(command);
        if (!svg || !wxBitmapBundle::FromSVG(svg->c_str(), size).IsOk())
            return FALSE;
    }
    SetToolBitmapSize(size);
    for (UINT command : def->m_buttons) {
        if (command == 0) {
            AddSeparator();
            continue;
        }
        // The first pass proved that this icon exists, so the lookup is dereferenced unchecked.
        wxBitmapBundle picture = wxBitmapBundle::FromSVG(Resources::FindToolIcon(command)->c_str(), size);
        AddTool(CommandToWxId(command), wxEmptyString, picture, ToWx(GetCommandTip(command)));
    }
    // wxToolBar needs this after tools are added, to lay them out.
    Realize();
    return TRUE;
}
