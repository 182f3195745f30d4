#pragma once
// Ids of the strings text editing registers.

enum : unsigned {
    IDS_SELECTED_TEXT_STATUS = 565,
    IDS_TEXT_STATUS = 567,
    // The error of a text that cannot be published: its name, then the reason.
    IDS_TEXT_PUBLISH_ERROR = 33090,
};
