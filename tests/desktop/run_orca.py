# Starts the Orca screen reader (/usr/bin/orca, with its own arguments) for the desktop tests:
# - under a name of its own: Orca refuses to start while a process named "orca" runs, and
#   "orca --replace" ends every one;
# - with its debug log written line by line, as the tests read it while Orca runs;
# - saying in that log, for each search it makes below an object (its search of a dialog for
#   loose labels among them), how many list items it asked about across the bus.
import builtins
import importlib.machinery
import importlib.util
import sys

loader = importlib.machinery.SourceFileLoader("orca_cli", "/usr/bin/orca")
spec = importlib.util.spec_from_loader("orca_cli", loader)
cli = importlib.util.module_from_spec(spec)
loader.exec_module(cli)

cli.otherOrcas = lambda: []
named = cli.setProcessName
cli.setProcessName = lambda name: named("ardeval-orca")
cli.open = lambda path, mode: builtins.open(path, mode, buffering=1)

import pyatspi
from orca import debug, script_utilities

search = script_utilities.Utilities.findAllDescendants


def counted_search(self, root, includeIf=None, excludeIf=None):
    met = 0

    def exclude(child):
        nonlocal met
        if child and child.getRole() == pyatspi.ROLE_LIST_ITEM:
            met += 1
        return excludeIf(child) if excludeIf else False

    found = search(self, root, includeIf, exclude)
    debug.println(debug.LEVEL_INFO, "SEARCH BELOW %s: %d list items" % (root, met), True)
    return found


script_utilities.Utilities.findAllDescendants = counted_search
sys.exit(cli.main())
