"""Finds file-private names that two files of one batched target define.

Batched files share a translation unit, so two private helpers of one name
become one overload set: a call may silently take the other file's helper
where its arguments match that one better. Two constants of one name at
namespace scope (const and constexpr ones are private to their file too) stop
the batch from compiling, or, in nested namespaces, one hides the other.
Each line of the input file is "target<TAB>source path"; every name defined
privately (a function in an anonymous namespace or static, a constant at
namespace scope) in more than one file of a target is printed with those
files, and the exit status is then 1.
"""
import collections
import re
import sys

# A definition at file scope: a return type, then the name and its "(".
DEFINITION = re.compile(r"^(?:static\s+|inline\s+|constexpr\s+)*[A-Za-z_][\w:<>,\s*&]*?[\s*&]([A-Za-z_]\w*)\s*\(")
ANONYMOUS_OPEN = re.compile(r"^namespace\s*\{")
# A constant at namespace scope: "const" or "constexpr" before the type, the
# name, an optional array bound, then its value.
CONSTANT = re.compile(
    r"^(?:static\s+)?(?:constexpr|const)\s+(?:const\s+)?[A-Za-z_][\w:<>,\s*&]*?[\s*&]([A-Za-z_]\w*)\s*(?:\[[^\]]*\])?\s*[={]"
)
NAMED_OPEN = re.compile(r"^namespace\s+([\w:]+)\s*\{")
NAMESPACE_CLOSE = re.compile(r"^\}\s*//\s*namespace")


def private_names(path):
    """Names the file defines privately: functions by their name alone,
    constants by their name within the named namespaces around them (an
    anonymous one adds nothing, as lookup sees through it). The code follows
    the project's layout: namespaces open and close at the start of a line,
    the closing brace marked "// namespace", definitions start unindented, so
    an indented line is inside a function or a class."""
    names = set()
    namespaces = []
    with open(path, encoding="utf-8", errors="replace") as source:
        for line in source:
            if ANONYMOUS_OPEN.match(line):
                namespaces.append("")
                continue
            named = NAMED_OPEN.match(line)
            if named:
                namespaces.append(named.group(1))
                continue
            if NAMESPACE_CLOSE.match(line):
                if namespaces:
                    namespaces.pop()
                continue
            constant = CONSTANT.match(line)
            if constant:
                names.add("::".join([name for name in namespaces if name] + [constant.group(1)]))
                continue
            private = bool(namespaces) and namespaces[-1] == ""
            if not (private or line.startswith("static ")):
                continue
            match = DEFINITION.match(line)
            if match and not line.rstrip().endswith(";") and match.group(1) != "operator":
                names.add(match.group(1))
    return names


def main(list_file):
    files_by_name = collections.defaultdict(lambda: collections.defaultdict(set))
    with open(list_file, encoding="utf-8") as batched:
        for line in batched:
            target, path = line.rstrip("\n").split("\t")
            for name in private_names(path):
                files_by_name[target][name].add(path)
    clashes = [
        f"{target}: {name} in {', '.join(sorted(files))}"
        for target, names in sorted(files_by_name.items())
        for name, files in sorted(names.items())
        if len(files) > 1
    ]
    print("\n".join(clashes))
    return 1 if clashes else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
