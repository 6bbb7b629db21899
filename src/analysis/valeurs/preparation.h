#pragma once

// What a query needs before it can be run: the queries that it reads, and values for its parameters.

#include "contract/composants_sql.h"
#include "contract/programme_test.h"
#include "model/requete.h"

// The project's queries that its SQL reads as files, wherever it does, and those that they read; each before its
// readers.
TListe<CRequete> tabCollecteRequetesSources(CRequete& clRequete, IGlobalAnalyse& iAnalyse);

// As its parameters hold them.
std::vector<stValeurParametre> tabGetValeursTest(const CRequete& clRequete);

// Its SQL with those values in place of the parameters. Fails too when a part of it, or a sub-query, cannot be opened.
// fnRetouche may rewrite the text first, parameters included.
stTexteAvecValeurs stGenereAvecValeurs(CRequete& clRequete, IAnalyse& iAnalyse,
                                       std::span<const stValeurParametre> tabValeurs,
                                       const stOptionsSQL& stOptions = {},
                                       const std::function<CTString(const CTString&)>& fnRetouche = {});

stSourceTest stPrepareSource(CRequete& clSource, IAnalyse& iAnalyse, std::span<const stValeurParametre> tabValeurs);
