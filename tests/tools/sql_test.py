"""The command that carries a store into a database and back."""

import os
import sqlite3
import unittest

from tool_test_case import FAILED, FINDINGS, USAGE, ToolTestCase, formats, sessions


class Sql(ToolTestCase):
    """A store with sessions and part formats, and a database that is not there yet."""

    def setUp(self):
        super().setUp()
        self.store.put_format("CSV", MaxRecords="7")
        self.store.put_format("UNUSED")
        self.store.put_session("DESK", "CSV")
        self.store.put_session("Ärger", "CSV")
        self.database = os.path.join(self.folder, "parts.sqlite")

    def query(self, statement, *values):
        with sqlite3.connect(self.database) as database:
            rows = database.execute(statement, values).fetchall()
        database.close()
        return rows

    def push(self, *arguments, **how):
        return self.ask("sql", "push", self.database, *arguments, **how)

    def pull(self, *arguments, **how):
        return self.ask("sql", "pull", self.database, *arguments, **how)

    def test_pushes_the_whole_store(self):
        before = self.store.files()
        self.assertEqual(self.push("--as", "anna"), {
            "dryRun": False, "pushed": True, "replaced": [], "unchanged": [], "conflicts": [],
            "new": sessions("DESK") + formats("CSV") + sessions("Ärger") + formats("UNUSED")})
        self.assertEqual(self.query("SELECT name, changed_by FROM config_session ORDER BY name"),
                         [("DESK", "anna"), ("ÄRGER", "anna")])
        self.assertEqual(self.query("SELECT name FROM config_part_format ORDER BY name"),
                         [("CSV",), ("UNUSED",)])
        self.assertEqual(self.store.files(), before)
        told = self.push()
        self.assertEqual((told["new"], len(told["unchanged"])), ([], 4))

    def test_pulls_into_another_store(self):
        self.push()
        other = self.new_store("other")
        self.assertTrue(self.pull(store=other)["pulled"])
        self.assertEqual(self.ask("check", store=other)["findings"], [])
        self.assertEqual(self.say("list", store=other),
                         "session:DESK\nsession:ÄRGER\nformat:CSV\nformat:UNUSED\n")
        self.assertEqual(self.say("show", "desk", store=other), self.say("show", "desk"))

    def test_tells_what_would_come_of_it(self):
        self.assertFalse(self.push("--dry-run")["pushed"])
        self.assertEqual(self.query("SELECT count(*) FROM config_session"), [(0,)])
        self.push()
        other = self.new_store("other")
        before = other.files()
        told = self.pull("--dry-run", store=other)
        self.assertEqual((told["pulled"], len(told["new"])), (False, 4))
        self.assertEqual(other.files(), before)

    def test_writes_over_nothing_unless_it_is_told_to(self):
        self.push()
        self.store.put_format("CSV", MaxRecords="8")
        self.store.put_session("NEW", "CSV")
        told = self.push(code=FINDINGS)
        self.assertEqual((told["pushed"], told["conflicts"]), (False, formats("CSV")))
        self.assertEqual(self.query("SELECT count(*) FROM config_session"), [(2,)])
        told = self.pull(code=FINDINGS)
        self.assertEqual((told["pulled"], told["conflicts"]), (False, formats("CSV")))
        self.assertIn(">8<", self.store.read("PARTFORMAT", "CSV.vla"))
        told = self.push("--replace")
        self.assertEqual((told["replaced"], told["new"]), (formats("CSV"), sessions("NEW")))
        [(xml,)] = self.query("SELECT xml FROM config_part_format WHERE name = 'CSV'")
        self.assertIn(">8<", xml)

    def test_pulls_over_what_it_is_told_to(self):
        self.push()
        self.store.put_format("CSV", MaxRecords="8")
        self.assertEqual(self.pull("--replace")["replaced"], formats("CSV"))
        self.assertIn(">7<", self.store.read("PARTFORMAT", "CSV.vla"))

    def test_pulls_nothing_when_an_item_is_damaged(self):
        self.push()
        self.query("UPDATE config_session SET xml = '<torn' WHERE name = 'DESK'")
        other = self.new_store("other")
        self.assertIn("session:DESK", self.refuse("sql", "pull", self.database, store=other))
        self.assertTrue(self.push("--replace")["pushed"])
        self.assertTrue(self.pull(store=other)["pulled"])

    def test_pulls_nothing_when_a_file_cannot_be_written(self):
        self.push()
        other = self.new_store("other")
        other.block("session", "DESK")
        before = other.files()
        self.ask("sql", "pull", self.database, code=FAILED, store=other)
        self.assertEqual(other.files(), before)

    def test_takes_no_password_and_shows_none(self):
        address = "postgresql://anna:secret@localhost:1/parts"
        for each in (address, "postgresql://localhost:1/parts?user=anna&password=secret"):
            said = self.refuse("sql", "push", each)
            self.assertIn("PGPASSWORD", said)
            self.assertNotIn("secret", said)
        self.assertNotIn("secret", self.refuse(
            "sql", "push", "postgresql://anna:secret@/tmp/none:x/parts"))
        # What the parser of the command line would quote.
        for arguments in ((address, "push"), ("push", self.database, address),
                          ("push", "postgresql://anna:my", "secret@localhost/parts"),
                          ("push", self.database, "--to=" + address)):
            self.assertNotIn("secret", self.refuse("sql", *arguments, code=USAGE))

    def test_opens_no_pipe(self):
        pipe = os.path.join(self.folder, "pipe")
        os.mkfifo(pipe)
        self.assertIn("it is no plain file", self.refuse("sql", "push", pipe))

    def test_says_what_makes_no_sense_where_that_is_no_secret(self):
        self.assertIn("shove", self.refuse("sql", "shove", self.database, code=USAGE))

    def test_refuses_what_makes_no_sense(self):
        self.refuse("sql", "shove", self.database, code=USAGE)
        self.refuse("sql", "push", code=USAGE)


if __name__ == "__main__":
    unittest.main(verbosity=2)
