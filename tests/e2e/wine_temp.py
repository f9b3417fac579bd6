"""What the stand-in host has left in a wine prefix's temporary folders.

The host under wine makes its PC folder (trellon-pc-...) and the folders F3 and F4 fetch into
(FTMP...) there, in the prefix's users' Temp, where the build's other tests under wine make
folders of their own at the same time; only the host's names are the host's doing.
"""
import os
import re

HOST_NAMES = re.compile(r"^(trellon-pc-|FTMP)")


def host_entries(prefix):
    """The paths of the host's entries in the users' temporary folders of `prefix`."""
    users = os.path.join(prefix, "drive_c", "users")
    entries = set()
    for user in os.listdir(users) if os.path.isdir(users) else ():
        temp = os.path.join(users, user, "Temp")
        if os.path.isdir(temp):
            entries.update(os.path.join(temp, name) for name in os.listdir(temp)
                           if HOST_NAMES.match(name))
    return entries
