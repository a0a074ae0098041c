/*
 * Runs one command line from its arguments to its exit status. Parse sorts the arguments into an
 * Invocation without judging whether they fit together. RunWordTool then answers help or version
 * itself, or hands the Invocation to Run, which checks it and calls the command. Results go to Out
 * and messages to Err, and both are flushed at the end, because a failed write to Out changes the
 * status.
 */
#include "WordTool.h"

#include <optional>

#include "WordTextFile.h"

// A const pointer at namespace scope is local to its file by default; the extern declaration in
// WordTool.h gives this one external linkage. The text has to be kept in step with Parse and Run.
const char* const WordToolHelp =
    R"(Usage : quintelle-mots COMMANDE [--skip-bad] [FICHIER]

La liste de mots de Quintelle en texte : le fichier de mots « mots.dat » du
dossier courant (le dossier de jeu, d'ordinaire ~/.local/share/quintelle).

Commandes :
  list            affiche les mots, un par ligne, dans l'ordre du fichier
  count           affiche le nombre d'enregistrements du fichier, emplacements
                  vides compris, comme « Nombre Disponible » dans le jeu
  import FICHIER  remplace la liste par les mots d'un fichier texte UTF-8,
                  un mot par ligne, mis en capitales comme dans l'éditeur du
                  jeu ; une ligne qui n'est pas un mot de 5 lettres est
                  signalée avec son numéro et rien n'est écrit
  export FICHIER  écrit les mots dans un fichier texte UTF-8, un par ligne,
                  qu'import relit comme la même liste ; « - » est la sortie
                  standard, et un terminal, un tube ou un lien est écrit
                  tel quel, jamais remplacé

Options :
  --skip-bad      import, export : laisse de côté les lignes (ou les mots)
                  refusées et écrit le reste
  -h, --help      affiche cette aide
  --version       affiche la version
  --              termine les options, pour un fichier dont le nom commence
                  par « - »

Code de sortie : 0 en cas de succès, 1 en cas d'erreur, 2 pour une commande
mal formée.
)";

namespace {

// The arguments as sorted, not yet checked: an empty Command stands for a missing one, and
// Operands may hold any number of entries.
struct Invocation {
    std::string Command;
    std::vector<std::string> Operands;
    bool SkipBad = false;
    bool Help = false;
    bool Version = false;
};

// The command line, or empty after a message. "--" ends the options, for a
// file whose name starts with "-".
std::optional<Invocation> Parse(const std::vector<std::string>& arguments, Console& console) {
    Invocation invocation;
    bool options = true;
    for (const std::string& argument : arguments) {
        // Only the first "--" is taken out; a later one is an ordinary argument. Thus "export --
        // -x.txt" gives the operand "-x.txt".
        if (options && argument == "--") {
            options = false;
        } else if (options && (argument == "--help" || argument == "-h")) {
            invocation.Help = true;
        } else if (options && argument == "--version") {
            invocation.Version = true;
        } else if (options && argument == "--skip-bad") {
            // Options are accepted before or after the command; whether this one suits it is left
            // to Run.
            invocation.SkipBad = true;
        } else if (options && argument.size() > 1 && argument[0] == '-') {
            // A lone "-" does not come here, as it is the operand by which export names standard
            // output. An unknown option ends the parse at once, even after --help.
            Complain(console) << "option inconnue : '" << PrintableText(argument) << "'.\n";
            return std::nullopt;
        } else if (invocation.Command.empty()) {
            invocation.Command = argument;
        } else {
            invocation.Operands.push_back(argument);
        }
    }
    return invocation;
}

// Adds the hint to a message already written by the caller, and gives the status to return.
int UsageError(Console& console) {
    console.Err << "Pour l'aide : quintelle-mots --help\n";
    return ExitUsage;
}

// Checks the command name, then the number of operands, then the option, and stops at the first
// mistake, before any command has run.
int Run(const Invocation& invocation, Console& console) {
    const std::string& command = invocation.Command;
    bool takesFile = command == "import" || command == "export";
    if (!takesFile && command != "list" && command != "count") {
        if (command.empty()) {
            Complain(console) << "il manque la commande.\n";
        } else {
            Complain(console) << "commande inconnue : '" << PrintableText(command) << "'.\n";
        }
        return UsageError(console);
    }
    std::size_t operands = takesFile ? 1 : 0;
    if (invocation.Operands.size() != operands) {
        if (takesFile) {
            Complain(console) << command << " demande un seul nom de fichier.\n";
        } else {
            Complain(console) << command << " ne prend pas d'argument.\n";
        }
        return UsageError(console);
    }
    if (invocation.SkipBad && !takesFile) {
        Complain(console) << "--skip-bad ne sert qu'à import et export.\n";
        return UsageError(console);
    }
    BadLines badLines = invocation.SkipBad ? BadLines::Skip : BadLines::Refuse;
    if (command == "list") {
        return ListCommand(console);
    }
    if (command == "count") {
        return CountCommand(console);
    }
    if (command == "import") {
        // Operands[0] exists because the count was checked above to be 1 for import and export.
        return ImportCommand(invocation.Operands[0], badLines, console);
    }
    // Only export is left, since other names were turned away at the top.
    return ExportCommand(invocation.Operands[0], badLines, console);
}

}  // namespace

int RunWordTool(const std::vector<std::string>& arguments, Console& console) {
    std::optional<Invocation> invocation = Parse(arguments, console);
    int status = ExitUsage;
    if (!invocation) {
        status = UsageError(console);
    } else if (invocation->Help) {
        console.Out << WordToolHelp;
        status = ExitSuccess;
    } else if (invocation->Version) {
        // The literals are joined at compile time, so QUINTELLE_VERSION must be a string literal.
        console.Out << "quintelle-mots " QUINTELLE_VERSION "\n";
        status = ExitSuccess;
    } else {
        status = Run(*invocation, console);
    }
    // Buffered output may fail only when flushed, for instance on a full disk, and a stream that
    // failed earlier still tests false here. Even a usage error then ends with status 1 instead of
    // 2.
    if (!console.Out.flush()) {
        // A command that failed on it has said so already.
        if (status == ExitSuccess) {
            Complain(console) << "impossible d'écrire le résultat.\n";
        }
        status = ExitFailure;
    }
    // Comes after the last possible message, as main turns off the flush after each write to
    // std::cerr.
    console.Err.flush();
    return status;
}
