"""The host from its command line to its window."""

import os
import pathlib
import shutil
import unittest

from host_test_case import HOST, SAMPLE_HOST, HostTestCase
from waiting import wait_for

NAME = "WORKSHOP COUNTER"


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


class BadStart(HostTestCase):
    """Starts at which something is missing, of which a window tells."""

    def setUp(self):
        pass

    def refused(self, way_out, *arguments):
        """What the window says, which the person closes; the host ends then."""
        self.settings_in(os.path.join(self.desktop.folder, "no settings"))
        self.start(SAMPLE_HOST, *arguments)
        told = " ".join(self.message().told())
        self.person.press(way_out)
        wait_for("the host to end", lambda: self.host.exit_code is not None, self.reader.listing)
        self.assertEqual(self.host.exit_code, 1, self.host.printed())
        return told

    def test_tells_that_no_store_can_be_made(self):
        blocked = os.path.join(self.desktop.folder, "file")
        with open(blocked, "w", encoding="utf-8") as file:
            file.write("in the way")
        told = self.refused("Escape", "--store", os.path.join(blocked, "store"))
        self.assertIn("can't be made: a folder of its path is a file.", told)
        self.assertIn("Choose a folder", told)

    def test_tells_that_the_texts_are_missing(self):
        nowhere = os.path.join(self.desktop.folder, "nowhere")
        told = self.refused("alt+q", "--resources", nowhere,
                            "--store", os.path.join(self.desktop.folder, "unused"))
        self.assertIn("There are no texts in the folder", told)
        self.assertIn(nowhere, told)


class Scripted(HostTestCase):
    """Runs of the host that take pictures."""

    def setUp(self):
        pass

    def pictures(self, name, remembered):
        """The pictures that the host takes of its dialogs for somebody who has these settings."""
        folder = os.path.join(self.desktop.folder, name)
        settings = self.settings_in(folder)
        os.makedirs(os.path.dirname(settings))
        with open(settings, "w", encoding="utf-8") as file:
            file.write(remembered)
        taken = os.path.join(folder, "pictures")
        host = self.desktop.start(SAMPLE_HOST, "--pictures", taken)
        self.addCleanup(host.end)
        wait_for("the host to end", lambda: host.exit_code is not None, host.printed)
        self.assertEqual(host.exit_code, 0, host.printed())
        with open(settings, encoding="utf-8") as file:
            self.assertEqual(file.read(), remembered)
        return {each.name: each.read_bytes() for each in pathlib.Path(taken).iterdir()}

    def test_are_the_same_whatever_the_window_remembers(self):
        plain = self.pictures("plain", "")
        self.assertTrue(plain)
        self.assertEqual(self.pictures("arabic", "[General]\nlanguage=ar\n"), plain)


class BrokenStore(HostTestCase):
    """A store of which something can't be read."""

    def setUp(self):
        super().setUp()
        self.quit_host()

    def loop(self, *parts):
        """Puts a link that leads to itself into the place of a file or folder."""
        path = self.store.path(*parts)
        if os.path.lexists(path):
            os.rename(path, os.path.join(self.desktop.folder, "aside"))
            self.addCleanup(shutil.rmtree, os.path.join(self.desktop.folder, "aside"))
        os.symlink(os.path.basename(path), path)
        return path

    def start_again(self):
        self.start(SAMPLE_HOST, "--store", self.store.folder)

    def leave_boxes(self):
        """Says OK to the box in front, if one is; gives the host's window when it is in front."""
        if self.reader.active_message():
            self.person.press("Return")
        return self.reader.active(HOST)

    def expect_told(self, *sentences):
        """Waits for the window, which tells of what can't be read."""
        told = self.wait_for("the window to tell", lambda: (
            self.reader.active(HOST) and self.window(HOST).told()))
        self.assertEqual([each for each in told if "can't be read" in each], [" ".join(sentences)])

    def expect_end(self):
        self.person.press("ctrl+q")
        wait_for("the host to end", lambda: self.host.exit_code is not None, self.reader.listing)
        self.assertEqual(self.host.exit_code, 0, self.host.printed())

    def test_opens_and_tells_of_folders_and_files(self):
        deleted = self.loop("MORAM", "deleted")
        mark = self.loop("unfinished-sample")
        session_list = self.store.path("session-list.txt")
        os.mkfifo(session_list)
        self.start_again()
        self.expect_told(
            f"The folder {deleted} can't be read: Too many levels of symbolic links.",
            f"The file {session_list} can't be read: it is no plain file.")
        self.click_session(NAME)
        self.expect_end()
        self.assertTrue(os.path.islink(mark))

    def test_opens_on_a_folder_of_sessions_that_leads_nowhere(self):
        folder = self.loop("MORAM")
        before = self.store.formats()
        self.start_again()
        # The component tells first that it can't make its catalogue there.
        self.assertTrue(any("MORAM" in each for each in self.message().told()))
        self.wait_for("the window behind the boxes", self.leave_boxes)
        self.expect_told(f"The folder {folder} can't be read: Too many levels of symbolic links.")
        self.expect_end()
        self.assertEqual(self.store.formats(), before)


if __name__ == "__main__":
    unittest.main(verbosity=2)
