/* Two parsers in one program: each is called through its prefixed entry. */
#include <vok.h>

int mail_grammarParse(list *tokenPool, char *start);
int film_grammarParse(list *tokenPool, char *start);
extern char *mail_engineStartRule, *film_engineStartRule;

/* Both parsers hand their tree to the one generateKel. */
void generateKel(FILE *o, tree *t) { print_tree(o, t); }

int main(void) {
    list *mail = new_list(), *film = new_list(), *year = new_list();
    printf("start rules: %s, %s\n", mail_engineStartRule, film_engineStartRule);
    putAtomImpl(mail, "sender", "bo", 0);
    putAtomImpl(mail, "word", "hi", 0);
    putAtomImpl(mail, "word", "there", 0);
    mail_grammarParse(mail, 0);
    putAtomImpl(film, "title", "Alien", 0);
    putAtomImpl(film, "year", "1979", 0);
    film_grammarParse(film, 0);
    putAtomImpl(year, "year", "2001", 0);
    film_grammarParse(year, "year");
    return 0;
}
