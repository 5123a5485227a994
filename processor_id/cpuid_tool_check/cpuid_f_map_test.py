#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Ties cpuid_f_map's tables to the rows of feature_list.h: every row is
either mapped to cpuid's text or listed as not decoded by it, and for every
vendor the row has its meaning for, cpuid prints the row's line or the map
says it does not.

    cpuid_f_map_test.py FEATURE_LIST_H
"""

import os
import re
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cpuid_f_map  # noqa: E402

CPUID_VENDORS = {"INTEL", "AMD", "HYGON", "CENTAUR", "ZHAOXIN", "CYRIX", "RDC", "UNKNOWN"}

# feature_list.h's vendor groups in cpuid's vendor classes; the library's
# "every vendor it knows" leaves out a vendor text it does not know.
ROW_VENDORS = {
    "ANY": CPUID_VENDORS,
    "NOT_CYRIX_NSC_AMD": CPUID_VENDORS - {"CYRIX", "AMD", "HYGON"},
    "NOT_INTEL": CPUID_VENDORS - {"INTEL", "UNKNOWN"},
    "AMD": {"AMD", "HYGON"},
    "CYRIX_NSC": {"CYRIX"},
    "CENTAUR": {"CENTAUR", "ZHAOXIN"},
}

ROW = re.compile(r'^CPUIDLIB_FEATURE\(\w+,\s*"([^"]+)"(?:,\s*\w+){4},\s*(\w+),\s*\w+\)', re.M)


def read_rows(path):
    with open(path) as header:
        text = header.read()
    rows = dict(ROW.findall(text))
    if len(rows) != len(re.findall(r"^CPUIDLIB_FEATURE\(", text, re.M)):
        sys.exit("%s: a row not read, or a name twice" % path)
    return rows


class CpuidFMapTest(unittest.TestCase):
    rows = {}

    def test_every_row_is_mapped_or_not_decoded(self):
        mapped = set(cpuid_f_map.FLAG_TEXTS.values())
        unmapped = set(cpuid_f_map.UNMAPPED)
        self.assertEqual(sorted(set(self.rows) - mapped - unmapped), [], "rows the map lacks")
        self.assertEqual(sorted(mapped & unmapped), [], "both mapped and not decoded")
        for table, names in [
            ("FLAG_TEXTS", mapped),
            ("UNMAPPED", unmapped),
            ("NOT_DECODED", set(cpuid_f_map.NOT_DECODED)),
        ]:
            self.assertEqual(sorted(names - set(self.rows)), [], table + " names no row")
        self.assertEqual(
            sorted(set(cpuid_f_map.NOT_DECODED) - mapped),
            [],
            "NOT_DECODED rows cpuid never decodes",
        )

    def test_every_text_says_for_which_vendors_cpuid_prints_it(self):
        self.assertEqual(set(cpuid_f_map.KEY_VENDORS), set(cpuid_f_map.FLAG_TEXTS))
        for vendors in cpuid_f_map.KEY_VENDORS.values():
            self.assertLessEqual(set(vendors), CPUID_VENDORS)
        self.assertLessEqual(set(cpuid_f_map.DIFFERENT_MEANING), set(cpuid_f_map.FLAG_TEXTS))

    def test_each_vendor_of_a_row_is_printed_or_not_decoded(self):
        for name, vendors in sorted(self.rows.items()):
            if name in cpuid_f_map.UNMAPPED:
                continue
            printed = set()
            for key, mapped_name in cpuid_f_map.FLAG_TEXTS.items():
                if mapped_name == name:
                    printed |= set(cpuid_f_map.KEY_VENDORS[key])
            not_decoded = set(cpuid_f_map.NOT_DECODED.get(name, ()))
            with self.subTest(row=name):
                self.assertEqual(sorted(printed & not_decoded), [], "printed and not decoded")
                self.assertEqual(
                    sorted(ROW_VENDORS[vendors] - printed - not_decoded),
                    [],
                    "vendors neither printed nor listed as not decoded",
                )


if __name__ == "__main__":
    CpuidFMapTest.rows = read_rows(sys.argv.pop(1))
    unittest.main()
