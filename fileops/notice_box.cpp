/*
 * Draws two-line warnings, and tells quiet calls apart by their mode bits.
 */
#include "fileops/notice_box.h"

#include "hostlink/host_services.h"
#include "lang/message_ids.h"

void ShowNoticeBox(int messageId) {
    const char* box[] = {GetMsg(MPluginMenu), GetMsg(messageId)};
    ShowItemsBox(FMSG_WARNING | FMSG_MB_OK, box, 2, 0);
}

bool IsUsersOwnRequest(int opMode) {
    // One of these bits is enough for false; other bits don't count.
    return (opMode & (OPM_SILENT | OPM_FIND | OPM_VIEW | OPM_EDIT | OPM_QUICKVIEW | OPM_DESCR)) ==
           0;
}
