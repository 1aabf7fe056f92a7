# Reads a generated parser and writes, for every procedure that it declares
# but never defines (a query, an undefined name, a detector that no rule
# uses), a definition that always fails, so that such a parser links.
/^extern tree \*[A-Za-z0-9_]+\(/ {
    name = $3; sub(/^\*/, "", name); sub(/\(.*/, "", name)
    if (!(name in declared)) { declared[name] = 1; order[n++] = name }
    next
}
/^tree \*[A-Za-z0-9_]+\(/ {
    name = $2; sub(/^\*/, "", name); sub(/\(.*/, "", name)
    defined[name] = 1
}
END {
    print "#include <vok.h>"
    for (i = 0; i < n; i++)
        if (!(order[i] in defined))
            printf "tree *%s(tree *pt, list *tks, int lbnd, int hbnd) { return 0; }\n", order[i]
}
