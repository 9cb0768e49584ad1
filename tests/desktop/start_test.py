"""The host from its command line to its window."""

import os
import unittest

from host_test_case import SAMPLE_HOST, HostTestCase
from waiting import wait_for


class CommandLine(HostTestCase):
    """Command lines on which the host does not come up."""

    def setUp(self):
        pass

    def refused(self, *arguments):
        """What the host says before it ends."""
        store = os.path.join(self.desktop.folder, "unused")
        host = self.desktop.start(SAMPLE_HOST, "--store", store, *arguments)
        self.addCleanup(host.end)
        wait_for("the host to end", lambda: host.exit_code is not None, host.printed)
        self.assertEqual(host.exit_code, 1, host.printed())
        self.assertFalse(os.path.exists(store))
        return host.printed()

    def test_takes_no_password_and_shows_none(self):
        said = self.refused("--database", "postgresql://anna:secret@localhost:1/parts")
        self.assertIn("PGPASSWORD", said)
        self.assertNotIn("secret", said)

    def test_shows_no_address_that_it_cannot_read(self):
        address = "postgresql://anna:secret@localhost:x/parts"
        for arguments in (("--database", address), ("--database:" + address,),
                          ("--databse=" + address,), ("--dark=" + address,)):
            said = self.refused(*arguments)
            self.assertIn("can't be read", said)
            self.assertNotIn("secret", said)


if __name__ == "__main__":
    unittest.main(verbosity=2)
