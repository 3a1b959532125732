/*
 * Passes notices to the host's static methods; each signature must match its arguments: a text and
 * two ints, or one int.
 */
#include "platform/local_notification.h"

#include "host/host_call.h"
#include "host/host_classes.h"

void LocalNotification::show(const std::string& message, int delaySeconds, int id) {
    host::callVoid(
        {host::classes::localNotification, "showLocalNotification", "(Ljava/lang/String;II)V"},
        {message, delaySeconds, id});
}

void LocalNotification::cancel(int id) {
    host::callVoid({host::classes::localNotification, "cancelLocalNotification", "(I)V"}, {id});
}
