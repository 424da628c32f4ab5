<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="sv_SE">
<context>
    <name>AboutBox</name>
    <message>
        <source>Dyktabell VELKOR</source>
        <translation>Dive Table VELKOR</translation>
    </message>
    <message>
        <source>Skapat av: Kvimsel.   </source>
        <translation>Made by: Kvimsel.   </translation>
    </message>
</context>
<context>
    <name>CardCommands</name>
    <message>
        <source>Skriv ut kort</source>
        <translation>Print cards</translation>
    </message>
    <message>
        <source>Spara kort som PDF…</source>
        <translation>Save cards as PDF…</translation>
    </message>
</context>
<context>
    <name>CardSheet</name>
    <message>
        <source>Kontrollera varje värde mot din egen dyktabell innan du dyker.</source>
        <translation>Check every value against your own dive table before you dive.</translation>
    </message>
    <message>
        <source>Dyk 1</source>
        <translation>Dive 1</translation>
    </message>
    <message>
        <source>Plats</source>
        <translation>Site</translation>
    </message>
    <message>
        <source>Djup (m)</source>
        <translation>Depth (m)</translation>
    </message>
    <message>
        <source>Dyktid (min)</source>
        <translation>Bottom time (min)</translation>
    </message>
    <message>
        <source>Grupp</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Säkerhetsstopp</source>
        <translation>Safety stop</translation>
    </message>
    <message>
        <source>Ytintervall (tim:min)</source>
        <translation>Surface interval (h:min)</translation>
    </message>
    <message>
        <source>Ny grupp</source>
        <translation>New group</translation>
    </message>
    <message>
        <source>Dyk 2</source>
        <translation>Dive 2</translation>
    </message>
    <message>
        <source>RNT (min)</source>
        <translation>RNT (min)</translation>
    </message>
    <message>
        <source>AMDT</source>
        <translation>AMDT</translation>
    </message>
    <message>
        <source>Dykkort</source>
        <translation>Dive cards</translation>
    </message>
</context>
<context>
    <name>FirstDiveScreen</name>
    <message>
        <source>Dykare</source>
        <translation>Diver</translation>
    </message>
    <message>
        <source>Bild av en dykare med flaska och fenor som simmar under vattnet</source>
        <translation>Picture of a diver with a cylinder and fins swimming under water</translation>
    </message>
    <message>
        <source>1:a dyket</source>
        <translation>1st dive</translation>
    </message>
    <message>
        <source>Antal meter som är planerat att dyka (avrunda uppåt)</source>
        <translation>Number of metres you plan to dive (round up)</translation>
    </message>
    <message>
        <source>Antal minuter som är planerat att dyka (avrunda uppåt)</source>
        <translation>Number of minutes you plan to dive (round up)</translation>
    </message>
    <message>
        <source>Meter</source>
        <translation>Metres</translation>
    </message>
    <message>
        <source>Dyktid</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Gruppbeteckning</source>
        <translation>Letter group</translation>
    </message>
    <message>
        <source>Varning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Skriv in din dykplats dyk 1</source>
        <translation>Your dive site for dive 1</translation>
    </message>
    <message>
        <source>Skiljelinje mellan första och andra dyket</source>
        <translation>Dividing line between the first and the second dive</translation>
    </message>
    <message>
        <source>Skriv in din dykplats dyk 2</source>
        <translation>Your dive site for dive 2</translation>
    </message>
    <message>
        <source>2:a dyket</source>
        <translation>2nd dive</translation>
    </message>
    <message>
        <source>Välj här hur länge du tänker vila mellan första och andra dyket   (SIT).</source>
        <translation>Choose here how long you will rest between the first and the second dive   (SIT).</translation>
    </message>
    <message>
        <source>Djup i meter</source>
        <translation>Depth in metres</translation>
    </message>
    <message>
        <source>Djup för första dyket i meter</source>
        <translation>Depth of the first dive in metres</translation>
    </message>
    <message>
        <source>Dyktid på 12 meter i minuter</source>
        <translation>Dive time at 12 metres in minutes</translation>
    </message>
    <message>
        <source>Dyktid på 15 meter i minuter</source>
        <translation>Dive time at 15 metres in minutes</translation>
    </message>
    <message>
        <source>Dyktid på 18 meter i minuter</source>
        <translation>Dive time at 18 metres in minutes</translation>
    </message>
    <message>
        <source>Dyktid på 21 meter i minuter</source>
        <translation>Dive time at 21 metres in minutes</translation>
    </message>
    <message>
        <source>Dyktid på 24 meter i minuter</source>
        <translation>Dive time at 24 metres in minutes</translation>
    </message>
    <message>
        <source>Dyktid på 27 meter i minuter</source>
        <translation>Dive time at 27 metres in minutes</translation>
    </message>
    <message>
        <source>Dyktid på 30 meter i minuter</source>
        <translation>Dive time at 30 metres in minutes</translation>
    </message>
    <message>
        <source>Dyktid på 33 meter i minuter</source>
        <translation>Dive time at 33 metres in minutes</translation>
    </message>
    <message>
        <source>Dyktid på 36 meter i minuter</source>
        <translation>Dive time at 36 metres in minutes</translation>
    </message>
    <message>
        <source>Dyktid på 39 meter i minuter</source>
        <translation>Dive time at 39 metres in minutes</translation>
    </message>
    <message>
        <source>Bokstavsgruppen efter första dyket</source>
        <translation>The letter group after the first dive</translation>
    </message>
    <message>
        <source>Varning för 12 meter</source>
        <translation>Warning for 12 metres</translation>
    </message>
    <message>
        <source>Maxtid och säkerhetsstopp</source>
        <translation>Maximum time and safety stop</translation>
    </message>
    <message>
        <source>Varning för 15 meter</source>
        <translation>Warning for 15 metres</translation>
    </message>
    <message>
        <source>Varning för 18 meter</source>
        <translation>Warning for 18 metres</translation>
    </message>
    <message>
        <source>Varning för 21 meter</source>
        <translation>Warning for 21 metres</translation>
    </message>
    <message>
        <source>Varning för 24 meter</source>
        <translation>Warning for 24 metres</translation>
    </message>
    <message>
        <source>Varning för 27 meter</source>
        <translation>Warning for 27 metres</translation>
    </message>
    <message>
        <source>Varning för 30 meter</source>
        <translation>Warning for 30 metres</translation>
    </message>
    <message>
        <source>Varning för 33 meter</source>
        <translation>Warning for 33 metres</translation>
    </message>
    <message>
        <source>Varning för 36 meter</source>
        <translation>Warning for 36 metres</translation>
    </message>
    <message>
        <source>Varning för 39 meter</source>
        <translation>Warning for 39 metres</translation>
    </message>
    <message>
        <source>Dykplats dyk 1</source>
        <translation>Dive site, dive 1</translation>
    </message>
    <message>
        <source>Dykplats dyk 2</source>
        <translation>Dive site, dive 2</translation>
    </message>
    <message>
        <source>Klicka här när du har bestämt djup och tid för ditt första dyk</source>
        <translation>Click here when depth and time of your first dive are chosen</translation>
    </message>
    <message>
        <source>Timmar:Minuter</source>
        <translation>Hours:Minutes</translation>
    </message>
    <message>
        <source>Ytintervall för grupp A</source>
        <translation>Surface interval for group A</translation>
    </message>
    <message>
        <source>Timmar:minuter - timmar:minuter</source>
        <translation>Hours:minutes - hours:minutes</translation>
    </message>
    <message>
        <source>Ytintervall för grupp B</source>
        <translation>Surface interval for group B</translation>
    </message>
    <message>
        <source>Ytintervall för grupp C</source>
        <translation>Surface interval for group C</translation>
    </message>
    <message>
        <source>Ytintervall för grupp D</source>
        <translation>Surface interval for group D</translation>
    </message>
    <message>
        <source>Ytintervall för grupp E</source>
        <translation>Surface interval for group E</translation>
    </message>
    <message>
        <source>Ytintervall för grupp F</source>
        <translation>Surface interval for group F</translation>
    </message>
    <message>
        <source>Ytintervall för grupp G</source>
        <translation>Surface interval for group G</translation>
    </message>
    <message>
        <source>Ytintervall för grupp H</source>
        <translation>Surface interval for group H</translation>
    </message>
    <message>
        <source>Ytintervall för grupp I</source>
        <translation>Surface interval for group I</translation>
    </message>
    <message>
        <source>Ytintervall för grupp J</source>
        <translation>Surface interval for group J</translation>
    </message>
    <message>
        <source>Ytintervall för grupp K</source>
        <translation>Surface interval for group K</translation>
    </message>
    <message>
        <source>Ytintervall för grupp L</source>
        <translation>Surface interval for group L</translation>
    </message>
    <message>
        <source>Fortsätt -&gt;</source>
        <translation>Continue -&gt;</translation>
    </message>
    <message>
        <source>Avsluta</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Dyktabell VELKOR (första dyket)</source>
        <translation>Dive Table VELKOR (first dive)</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Skrivet, inte valt ur tabellen: välj i listan.</source>
        <translation>Typed, not picked from the table: pick from the list.</translation>
    </message>
    <message>
        <source>Säkerhetsstopp för detta dyk</source>
        <translation>Safety stop for this dive</translation>
    </message>
    <message>
        <source>Hur mycket dyktiden är över maxtiden, och hur länge säkerhetsstoppet ska vara</source>
        <translation>How far the dive time is over the maximum, and how long the safety stop must be</translation>
    </message>
    <message>
        <source>Skrivet för hand, inte ur tabellen.</source>
        <translation>Typed by hand, not from the table.</translation>
    </message>
    <message>
        <source>Utskrift skickad</source>
        <translation>Print sent</translation>
    </message>
    <message>
        <source>Vilken skrivare korten senast skickades till</source>
        <translation>Which printer the cards were last sent to</translation>
    </message>
</context>
<context>
    <name>PdfSaveDialog</name>
    <message>
        <source>Ogiltigt filnamn</source>
        <translation>Invalid file name</translation>
    </message>
    <message>
        <source>Filnamnet får inte innehålla citattecken (&quot;).

Skriv namnet utan dem.</source>
        <translation>The file name must not contain quotation marks (&quot;).

Type the name without them.</translation>
    </message>
    <message>
        <source>Tillbaka</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Gå tillbaka</source>
        <translation>Go back</translation>
    </message>
    <message>
        <source>Framåt</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>Gå framåt</source>
        <translation>Go forward</translation>
    </message>
    <message>
        <source>Föräldrakatalog</source>
        <translation>Parent folder</translation>
    </message>
    <message>
        <source>Gå till föräldrakatalogen</source>
        <translation>Go to the parent folder</translation>
    </message>
    <message>
        <source>Ny mapp</source>
        <translation>New folder</translation>
    </message>
    <message>
        <source>Skapa en ny mapp</source>
        <translation>Create a new folder</translation>
    </message>
    <message>
        <source>Lista</source>
        <translation>List</translation>
    </message>
    <message>
        <source>Visa som lista</source>
        <translation>Show as a list</translation>
    </message>
    <message>
        <source>Detaljer</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Visa med detaljer</source>
        <translation>Show with details</translation>
    </message>
    <message>
        <source>Filer</source>
        <translation>Files</translation>
    </message>
    <message>
        <source>Filerna i mappen</source>
        <translation>The files in the folder</translation>
    </message>
    <message>
        <source>Filerna i mappen, med detaljer</source>
        <translation>The files in the folder, with details</translation>
    </message>
    <message>
        <source>Platser</source>
        <translation>Places</translation>
    </message>
    <message>
        <source>Platser att välja mapp från</source>
        <translation>Places to choose a folder from</translation>
    </message>
    <message>
        <source>Leta i</source>
        <translation>Look in</translation>
    </message>
    <message>
        <source>Mappen som visas</source>
        <translation>The folder shown</translation>
    </message>
    <message>
        <source>Filnamn</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>Namnet som planen sparas under</source>
        <translation>The name the plan is saved under</translation>
    </message>
    <message>
        <source>Filtyp</source>
        <translation>File type</translation>
    </message>
    <message>
        <source>Vilka filer som visas</source>
        <translation>Which files are shown</translation>
    </message>
</context>
<context>
    <name>PlanCommand</name>
    <message>
        <source>dyktabell: %1 &quot;%2&quot; finns inte i tabellen. Möjliga värden: %3
</source>
        <translation>dyktabell: %1 &quot;%2&quot; is not in the table. Values it may be: %3
</translation>
    </message>
    <message>
        <source>Dykplatsen för dyk 1.</source>
        <translation>The dive site of dive 1.</translation>
    </message>
    <message>
        <source>TEXT</source>
        <translation>TEXT</translation>
    </message>
    <message>
        <source>Dykplatsen för dyk 2.</source>
        <translation>The dive site of dive 2.</translation>
    </message>
    <message>
        <source>Skriver planen som text på standard ut.</source>
        <translation>Writes the plan as text to standard output.</translation>
    </message>
    <message>
        <source>FIL</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>DJUP</source>
        <translation>DEPTH</translation>
    </message>
    <message>
        <source>Djupet för det första dyket, i meter.</source>
        <translation>The depth of the first dive, in metres.</translation>
    </message>
    <message>
        <source>TID</source>
        <translation>TIME</translation>
    </message>
    <message>
        <source>Dyktiden för det första dyket, i minuter.</source>
        <translation>The bottom time of the first dive, in minutes.</translation>
    </message>
    <message>
        <source>YTINTERVALL</source>
        <translation>INTERVAL</translation>
    </message>
    <message>
        <source>DJUP2</source>
        <translation>DEPTH2</translation>
    </message>
    <message>
        <source>Djupet för det andra dyket, i meter.</source>
        <translation>The depth of the second dive, in metres.</translation>
    </message>
    <message>
        <source>Djupet</source>
        <translation>The depth</translation>
    </message>
    <message>
        <source>Dyktiden på %1 meter</source>
        <translation>The bottom time at %1 metres</translation>
    </message>
    <message>
        <source>Ytintervallet för grupp %1</source>
        <translation>The surface interval of group %1</translation>
    </message>
    <message>
        <source>Djupet för dyk 2 i grupp %1</source>
        <translation>The depth of dive 2 in group %1</translation>
    </message>
    <message>
        <source>dyktabell: %1 kunde inte skrivas (%2).
</source>
        <translation>dyktabell: %1 could not be written (%2).
</translation>
    </message>
    <message>
        <source>fel %1</source>
        <translation>error %1</translation>
    </message>
    <message>
        <source>dyktabell: kunde inte skriva på standard ut (%1).
</source>
        <translation>dyktabell: could not write to standard output (%1).
</translation>
    </message>
    <message>
        <source>dyktabell: %1 är en mapp; ge PDF-filen ett filnamn.
</source>
        <translation>dyktabell: %1 is a folder; give the PDF file a file name.
</translation>
    </message>
    <message>
        <source>%1 m: djupet %2 m används
</source>
        <translation>%1 m: the depth %2 m is used
</translation>
    </message>
    <message>
        <source>%1 min: dyktiden %2 min används
</source>
        <translation>%1 min: the bottom time %2 min is used
</translation>
    </message>
    <message>
        <source>%1: ytintervallet %2 används
</source>
        <translation>%1: the surface interval %2 is used
</translation>
    </message>
    <message>
        <source>%1 m: djupet %2 m används för dyk 2
</source>
        <translation>%1 m: the depth %2 m is used for dive 2
</translation>
    </message>
    <message>
        <source>Gör planen utan fönster: DJUP TID YTINTERVALL DJUP2, som de står i listorna, till exempel 21 60 &quot;0:29 - 0:49&quot; 15, eller som dykaren vet dem, till exempel 20 58 0:35 14: ett djup eller en tid mellan två i tabellen avrundas uppåt, och ett ytintervall som en tid ger det intervall i listan som rymmer tiden.</source>
        <translation>Makes the plan without a window: DEPTH TIME INTERVAL DEPTH2, as the lists have them, for example 21 60 &quot;0:29 - 0:49&quot; 15, or as the diver knows them, for example 20 58 0:35 14: a depth or a time between two of the table&apos;s is rounded up, and an interval given as a time gives the range of the list that holds it.</translation>
    </message>
    <message>
        <source>Ytintervallet, som 0:35, 35 (minuter) eller &quot;0:29 - 0:49&quot;.</source>
        <translation>The surface interval, as 0:35, 35 (minutes) or &quot;0:29 - 0:49&quot;.</translation>
    </message>
    <message>
        <source>Planerar två dyk i följd ur dyktabellerna, med fönster eller, med --plan, utan: planen som text, som sidan i en PDF-fil eller som dykkort i en PDF-fil.</source>
        <translation>Plans two dives in a row from the dive tables, in windows or, with --plan, without: the plan as text, as its page in a PDF file or as dive cards in a PDF file.</translation>
    </message>
    <message>
        <source>dyktabell: använd --plan DJUP TID YTINTERVALL DJUP2 [--site1 TEXT] [--site2 TEXT] (--text | --pdf FIL och/eller --card FIL); --help säger mer.
</source>
        <translation>dyktabell: use --plan DEPTH TIME INTERVAL DEPTH2 [--site1 TEXT] [--site2 TEXT] (--text | --pdf FILE and/or --card FILE); --help says more.
</translation>
    </message>
    <message>
        <source>dyktabell: --pdf och --card kan inte skrivas till samma fil, %1.
</source>
        <translation>dyktabell: --pdf and --card cannot be written to the same file, %1.
</translation>
    </message>
    <message>
        <source>Sparar planens sida som PDF-fil; FIL - skriver den på standard ut. En pipe får hela filen, hur långsamt den än läses.</source>
        <translation>Saves the plan&apos;s page as a PDF file; FILE - writes it to standard output. A pipe gets the whole file, however slowly it is read.</translation>
    </message>
    <message>
        <source>Sparar dykkorten, fyra på ett A4-ark att klippa isär, som PDF-fil; går att ge tillsammans med --pdf, men bara en av dem kan vara -.</source>
        <translation>Saves the dive cards, four on an A4 sheet to cut apart, as a PDF file; may be given together with --pdf, but only one of them may be -.</translation>
    </message>
    <message>
        <source>dyktabell: --pdf och --card kan inte båda skrivas på standard ut (-).
</source>
        <translation>dyktabell: --pdf and --card cannot both be written to standard output (-).
</translation>
    </message>
</context>
<context>
    <name>PlanPreview</name>
    <message>
        <source>Förhandsgranskning: %1</source>
        <translation>Preview: %1</translation>
    </message>
    <message>
        <source>Förhandsgranskning av planen</source>
        <translation>Preview of the plan</translation>
    </message>
    <message>
        <source>Planen som den skrivs ut</source>
        <translation>The plan as it prints</translation>
    </message>
    <message>
        <source>Skriv ut…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>Stäng</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Dykkort</source>
        <translation>Dive cards</translation>
    </message>
    <message>
        <source>Dykkorten som de skrivs ut</source>
        <translation>The dive cards as they print</translation>
    </message>
</context>
<context>
    <name>PlanSheet</name>
    <message>
        <source>Dykplanering VELKOR v1.0</source>
        <translation>Dive planning VELKOR v1.0</translation>
    </message>
    <message>
        <source>Här ska du göra ditt 1:a dyk</source>
        <translation>Here you make your 1st dive</translation>
    </message>
    <message>
        <source>Du dyker på max</source>
        <translation>You dive to at most</translation>
    </message>
    <message>
        <source>meters djup i</source>
        <translation>metres deep for</translation>
    </message>
    <message>
        <source>minuter  första dyket</source>
        <translation>minutes  first dive</translation>
    </message>
    <message>
        <source>(Timmar:minuter - Timmar:minuter)</source>
        <translation>(Hours:minutes - Hours:minutes)</translation>
    </message>
    <message>
        <source>Där efter ska du ha en paus på mellan</source>
        <translation>After that you rest for between</translation>
    </message>
    <message>
        <source>innan du fortsätter dyk 2</source>
        <translation>before you go on to dive 2</translation>
    </message>
    <message>
        <source>Varning!</source>
        <translation>Warning!</translation>
    </message>
    <message>
        <source>Här ska du göra ditt 2:a dyk</source>
        <translation>Here you make your 2nd dive</translation>
    </message>
    <message>
        <source>Dyk 2 har du valt att dyka på</source>
        <translation>You make dive 2 at</translation>
    </message>
    <message>
        <source>meters djup</source>
        <translation>metres deep</translation>
    </message>
    <message>
        <source>Den justerade maximala dyktiden (AMDT) blir   </source>
        <translation>The adjusted maximum dive time (AMDT) is   </translation>
    </message>
    <message>
        <source>och ditt kvarvarande kväveöverskott (RNT) är då</source>
        <translation>and your residual nitrogen time (RNT) is then</translation>
    </message>
    <message>
        <source>LYCKA TILL MED DYKNINGEN!</source>
        <translation>GOOD LUCK WITH YOUR DIVING!</translation>
    </message>
    <message>
        <source>Kvimsel</source>
        <translation>Kvimsel</translation>
    </message>
    <message>
        <source>Dykplanering</source>
        <translation>Dive plan</translation>
    </message>
    <message>
        <source>Kontrollera varje värde mot din egen dyktabell innan du dyker.</source>
        <translation>Check every value against your own dive table before you dive.</translation>
    </message>
    <message>
        <source>Bokstavsgrupp efter första dyket: %1</source>
        <translation>Letter group after the first dive: %1</translation>
    </message>
    <message>
        <source>Ny grupp: %1</source>
        <translation>New group: %1</translation>
    </message>
    <message>
        <source>min</source>
        <translation>min</translation>
    </message>
    <message>
        <source>Planerad %1</source>
        <translation>Planned %1</translation>
    </message>
</context>
<context>
    <name>PlanText</name>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>%1 (timmar:minuter)</source>
        <translation>%1 (hours:minutes)</translation>
    </message>
    <message>
        <source>Ny grupp efter ytintervallet: %1</source>
        <translation>New group after the surface interval: %1</translation>
    </message>
    <message>
        <source>Dykplanering VELKOR v1.0</source>
        <translation>Dive planning VELKOR v1.0</translation>
    </message>
    <message>
        <source>Här ska du göra ditt 1:a dyk</source>
        <translation>Here you make your 1st dive</translation>
    </message>
    <message>
        <source>Du dyker på max</source>
        <translation>You dive to at most</translation>
    </message>
    <message>
        <source>meters djup i</source>
        <translation>metres deep for</translation>
    </message>
    <message>
        <source>minuter  första dyket</source>
        <translation>minutes  first dive</translation>
    </message>
    <message>
        <source>Där efter ska du ha en paus på mellan</source>
        <translation>After that you rest for between</translation>
    </message>
    <message>
        <source>innan du fortsätter dyk 2</source>
        <translation>before you go on to dive 2</translation>
    </message>
    <message>
        <source>Varning!</source>
        <translation>Warning!</translation>
    </message>
    <message>
        <source>Här ska du göra ditt 2:a dyk</source>
        <translation>Here you make your 2nd dive</translation>
    </message>
    <message>
        <source>Dyk 2 har du valt att dyka på</source>
        <translation>You make dive 2 at</translation>
    </message>
    <message>
        <source>meters djup</source>
        <translation>metres deep</translation>
    </message>
    <message>
        <source>Den justerade maximala dyktiden (AMDT) blir</source>
        <translation>The adjusted maximum dive time (AMDT) is</translation>
    </message>
    <message>
        <source>och ditt kvarvarande kväveöverskott (RNT) är då</source>
        <translation>and your residual nitrogen time (RNT) is then</translation>
    </message>
    <message>
        <source>LYCKA TILL MED DYKNINGEN!</source>
        <translation>GOOD LUCK WITH YOUR DIVING!</translation>
    </message>
    <message>
        <source>Kontrollera varje värde mot din egen dyktabell innan du dyker.</source>
        <translation>Check every value against your own dive table before you dive.</translation>
    </message>
    <message>
        <source>Planerad %1</source>
        <translation>Planned %1</translation>
    </message>
    <message>
        <source>Bokstavsgrupp efter första dyket: %1</source>
        <translation>Letter group after the first dive: %1</translation>
    </message>
</context>
<context>
    <name>PlanTexts</name>
    <message>
        <source>Detta dyk: %1 min är %2 min över maxtiden %3 min.</source>
        <translation>This dive: %1 min is %2 min over the maximum of %3 min.</translation>
    </message>
    <message>
        <source>Gör ett säkerhetsstopp på 5 meters djup i minst %1 min.</source>
        <translation>Make a safety stop at 5 metres for at least %1 min.</translation>
    </message>
    <message>
        <source>Gör ett säkerhetsstopp på 5 meters djup i %1 min.</source>
        <translation>Make a safety stop at 5 metres for %1 min.</translation>
    </message>
    <message>
        <source>(för hand)</source>
        <translation>(by hand)</translation>
    </message>
</context>
<context>
    <name>PrintTexts</name>
    <message>
        <source>Utskriftssystemet svarade: %1</source>
        <translation>The print system answered: %1</translation>
    </message>
    <message>
        <source>Utskriften misslyckades</source>
        <translation>Printing failed</translation>
    </message>
    <message>
        <source>Osäkert om planen skrivs ut</source>
        <translation>Not known whether the plan prints</translation>
    </message>
    <message>
        <source>Det gäller %1 utskrifter av planen.</source>
        <translation>This concerns %1 prints of the plan.</translation>
    </message>
    <message>
        <source>Planen kunde inte skrivas ut.

%1%2

Vill du spara planen som en PDF-fil i stället?</source>
        <translation>The plan could not be printed.

%1%2

Do you want to save the plan as a PDF file instead?</translation>
    </message>
    <message>
        <source>Det går inte att veta om planen skrivs ut.

%1%2

Planen kan ändå komma ut på skrivaren. Vill du spara planen som en PDF-fil också?</source>
        <translation>There is no knowing whether the plan prints.

%1%2

The plan may still come out of the printer. Do you want to save the plan as a PDF file as well?</translation>
    </message>
    <message>
        <source>Det går inte att veta om planen skrevs ut.

%1%2

Titta efter den vid skrivaren. Vill du spara planen som en PDF-fil också?</source>
        <translation>There is no knowing whether the plan was printed.

%1%2

Look for it at the printer. Do you want to save the plan as a PDF file as well?</translation>
    </message>
    <message>
        <source>dagtid</source>
        <translation>daytime</translation>
    </message>
    <message>
        <source>kvällen</source>
        <translation>the evening</translation>
    </message>
    <message>
        <source>natten</source>
        <translation>the night</translation>
    </message>
    <message>
        <source>helgen</source>
        <translation>the weekend</translation>
    </message>
    <message>
        <source>andra skiftet</source>
        <translation>the second shift</translation>
    </message>
    <message>
        <source>tredje skiftet</source>
        <translation>the third shift</translation>
    </message>
    <message>
        <source>Utskriften dröjer</source>
        <translation>Printing is delayed</translation>
    </message>
    <message>
        <source>Vill du vänta, eller ta bort utskriften ur kön och spara planen som en PDF-fil?</source>
        <translation>Do you want to wait, or take the print out of the queue and save the plan as a PDF file?</translation>
    </message>
    <message>
        <source>Planen väntar fortfarande i utskriftskön till skrivaren %1.</source>
        <translation>The plan is still waiting in the print queue of the printer %1.</translation>
    </message>
    <message>
        <source>Utskriftskön till skrivaren %1 håller kvar planen. Den skrivs inte ut förrän någon släpper den i kön.</source>
        <translation>The print queue of the printer %1 is holding the plan. It will not print until someone releases it in the queue.</translation>
    </message>
    <message>
        <source>Utskriften till skrivaren %1 väntar på ett lösenord. Den skrivs inte ut förrän någon loggar in i utskriftssystemet.</source>
        <translation>The print to the printer %1 is waiting for a password. It will not print until someone logs in to the print system.</translation>
    </message>
    <message>
        <source>Skrivaren säger: %1</source>
        <translation>The printer says: %1</translation>
    </message>
    <message>
        <source>Utskriftssystemet svarar inte. Planen till skrivaren %1 kan ändå skrivas ut när det svarar igen.</source>
        <translation>The print system does not answer. The plan for the printer %1 may still print when it answers again.</translation>
    </message>
    <message>
        <source>Vill du vänta, eller försöka ta bort utskriften ur kön och spara planen som en PDF-fil? Det är inte säkert att den går att ta bort, så planen kan ändå skrivas ut.</source>
        <translation>Do you want to wait, or try to take the print out of the queue and save the plan as a PDF file? It may not be possible to take it out, so the plan may still print.</translation>
    </message>
    <message>
        <source>Vänta</source>
        <translation>Wait</translation>
    </message>
    <message>
        <source>Ta bort och spara som PDF</source>
        <translation>Take out and save as PDF</translation>
    </message>
    <message>
        <source>Planen sparades inte</source>
        <translation>The plan was not saved</translation>
    </message>
    <message>
        <source>det finns inte plats på disken.</source>
        <translation>there is no room on the disk.</translation>
    </message>
    <message>
        <source>disken är skrivskyddad, så inget kan sparas där.</source>
        <translation>the disk is read-only, so nothing can be saved there.</translation>
    </message>
    <message>
        <source>namnet är för långt.</source>
        <translation>the name is too long.</translation>
    </message>
    <message>
        <source>ingenting tar emot det som skrivs dit.</source>
        <translation>nothing takes in what is written there.</translation>
    </message>
    <message>
        <source>den tar inte emot hela planen just nu.</source>
        <translation>it does not take the whole plan just now.</translation>
    </message>
    <message>
        <source>mappen finns inte, eller filen får inte skrivas där.</source>
        <translation>the folder does not exist, or the file may not be written there.</translation>
    </message>
    <message>
        <source>filen kunde inte skrivas klart.</source>
        <translation>the file could not be written to the end.</translation>
    </message>
    <message>
        <source>Filen %1 kunde inte skrivas.</source>
        <translation>The file %1 could not be written.</translation>
    </message>
    <message>
        <source>Filen %1 kunde inte skrivas: %2</source>
        <translation>The file %1 could not be written: %2</translation>
    </message>
    <message>
        <source>Planen sparades inte.

%1</source>
        <translation>The plan was not saved.

%1</translation>
    </message>
    <message>
        <source>Spara planen som PDF</source>
        <translation>Save the plan as PDF</translation>
    </message>
    <message>
        <source>PDF-filer (*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
    <message>
        <source>Namnet är för långt: ett filnamn får vara högst 255 byte.</source>
        <translation>The name is too long: a file name may be at most 255 bytes.</translation>
    </message>
    <message>
        <source>Utskriftssystemet svarar inte</source>
        <translation>The print system does not answer</translation>
    </message>
    <message>
        <source>Utskriftssystemet svarar inte, så förhandsgranskningen kan inte visas just nu. Försök igen om en stund.

Planen kan du spara som en PDF-fil med Spara som PDF…</source>
        <translation>The print system does not answer, so the preview cannot be shown just now. Try again in a while.

You can save the plan as a PDF file with Save as PDF…</translation>
    </message>
    <message>
        <source>Utskriftssystemet svarar inte, så skrivarna kan inte visas just nu. Försök igen om en stund.

Vill du spara planen som en PDF-fil i stället?</source>
        <translation>The print system does not answer, so the printers cannot be shown just now. Try again in a while.

Do you want to save the plan as a PDF file instead?</translation>
    </message>
    <message>
        <source>Det finns ingen standardskrivare.</source>
        <translation>There is no default printer.</translation>
    </message>
    <message>
        <source>Utskriftssystemet svarar inte.</source>
        <translation>The print system does not answer.</translation>
    </message>
    <message>
        <source>Utskriftssystemet (CUPS) kunde inte läsas in.</source>
        <translation>The print system (CUPS) could not be loaded.</translation>
    </message>
    <message>
        <source>Skrivaren %1 finns inte.</source>
        <translation>The printer %1 does not exist.</translation>
    </message>
    <message>
        <source>Skrivaren %1 är stoppad.</source>
        <translation>The printer %1 is stopped.</translation>
    </message>
    <message>
        <source>Skrivaren %1 tar inte emot utskrifter.</source>
        <translation>The printer %1 does not accept prints.</translation>
    </message>
    <message>
        <source>Utskriften avbröts.</source>
        <translation>The print was interrupted.</translation>
    </message>
    <message>
        <source>Utskriftssystemet tillåter inte utskriften till skrivaren %1.</source>
        <translation>The print system does not allow the print to the printer %1.</translation>
    </message>
    <message>
        <source>Planen är för stor för utskriftssystemet.</source>
        <translation>The plan is too large for the print system.</translation>
    </message>
    <message>
        <source>Skrivaren %1 kan inte skriva ut PDF-filer.</source>
        <translation>The printer %1 cannot print PDF files.</translation>
    </message>
    <message>
        <source>Utskriftssystemet är upptaget eller inte tillgängligt just nu.</source>
        <translation>The print system is busy or not available just now.</translation>
    </message>
    <message>
        <source>Utskriftssystemet fick ett internt fel.</source>
        <translation>The print system had an internal error.</translation>
    </message>
    <message>
        <source>Utskriftssystemet tog inte emot planen.</source>
        <translation>The print system did not accept the plan.</translation>
    </message>
    <message>
        <source>Planen kom inte fram hel till utskriftssystemet, så den tas bort ur kön till skrivaren %1.</source>
        <translation>The plan did not reach the print system whole, so it is taken out of the queue of the printer %1.</translation>
    </message>
    <message>
        <source>Skrivaren %1 avbröt utskriften.</source>
        <translation>The printer %1 aborted the print.</translation>
    </message>
    <message>
        <source>Utskriften till skrivaren %1 togs bort ur utskriftskön.</source>
        <translation>The print to the printer %1 was taken out of the print queue.</translation>
    </message>
    <message>
        <source>Utskriftssystemet svarade inte i tid när planen lämnades till skrivaren %1.</source>
        <translation>The print system did not answer in time when the plan was handed to the printer %1.</translation>
    </message>
    <message>
        <source>Utskriftssystemets svar gick inte att läsa när planen lämnades till skrivaren %1.</source>
        <translation>The print system&apos;s answer could not be read when the plan was handed to the printer %1.</translation>
    </message>
    <message>
        <source>Utskriften finns inte längre i kön till skrivaren %1, och utskriftssystemet säger inte om den hann skrivas ut.</source>
        <translation>The print is no longer in the queue of the printer %1, and the print system does not say whether it printed first.</translation>
    </message>
    <message>
        <source>Utskriftssystemet har startats om och känner inte längre till utskriften till skrivaren %1. Den kan ha skrivits ut innan dess.</source>
        <translation>The print system has been restarted and no longer knows the print to the printer %1. It may have printed before that.</translation>
    </message>
    <message>
        <source>Det här ersätter det tidigare beskedet att det inte gick att veta om planen skrivs ut.</source>
        <translation>This replaces the earlier message that it could not be known whether the plan prints.</translation>
    </message>
    <message>
        <source>klockan %1 (UTC)</source>
        <translation>%1 (UTC)</translation>
    </message>
    <message>
        <source>papper har fastnat</source>
        <translation>paper is jammed</translation>
    </message>
    <message>
        <source>papperet är slut</source>
        <translation>it is out of paper</translation>
    </message>
    <message>
        <source>den behöver papper</source>
        <translation>it needs paper</translation>
    </message>
    <message>
        <source>en lucka är öppen</source>
        <translation>a door or cover is open</translation>
    </message>
    <message>
        <source>färgen eller tonern är slut</source>
        <translation>it is out of ink or toner</translation>
    </message>
    <message>
        <source>ett pappersfack saknas</source>
        <translation>a paper tray is missing</translation>
    </message>
    <message>
        <source>utmatningsfacket är fullt</source>
        <translation>the output tray is full</translation>
    </message>
    <message>
        <source>ett fel som någon behöver åtgärda</source>
        <translation>a fault that someone needs to fix</translation>
    </message>
    <message>
        <source>Skrivaren finns kanske inte, eller går inte att nå just nu.</source>
        <translation>The printer may not exist, or cannot be reached at the moment.</translation>
    </message>
    <message>
        <source>Skrivaren svarar inte.</source>
        <translation>The printer does not answer.</translation>
    </message>
    <message>
        <source>Skrivaren går inte att nå just nu.</source>
        <translation>The printer cannot be reached at the moment.</translation>
    </message>
    <message>
        <source>Väntar på att skrivaren ska gå att nå.</source>
        <translation>Waiting until the printer can be reached.</translation>
    </message>
    <message>
        <source>Ansluter till skrivaren.</source>
        <translation>Connecting to the printer.</translation>
    </message>
    <message>
        <source>Kön stoppades när skrivaren inte gick att nå.</source>
        <translation>The queue was stopped when the printer could not be reached.</translation>
    </message>
    <message>
        <source>Kön är pausad.</source>
        <translation>The queue is paused.</translation>
    </message>
    <message>
        <source>Skrivaren %1 svarar inte. Planen väntar i utskriftskön och kan skrivas ut om skrivaren svarar igen.</source>
        <translation>The printer %1 does not answer. The plan is waiting in the print queue and may print if the printer answers again.</translation>
    </message>
    <message>
        <source>Skrivaren %1 är stoppad. Kön står stilla tills någon startar skrivaren igen; planen väntar i kön så länge.</source>
        <translation>The printer %1 is stopped. The queue stands still until someone starts the printer again; the plan waits in the queue until then.</translation>
    </message>
    <message>
        <source>Skrivaren %1 behöver åtgärdas: %2. Planen väntar i utskriftskön tills det är gjort.</source>
        <translation>The printer %1 needs attention: %2. The plan waits in the print queue until that is done.</translation>
    </message>
    <message>
        <source>Utskriftssystemet säger: %1</source>
        <translation>The print system says: %1</translation>
    </message>
    <message>
        <source>Planen har skrivits ut</source>
        <translation>The plan has printed</translation>
    </message>
    <message>
        <source>Utskriftskön säger nu att planen har skrivits ut på skrivaren %1. Det ersätter det tidigare beskedet om utskriften.</source>
        <translation>The print queue now says that the plan has printed on the printer %1. This replaces the earlier message about the print.</translation>
    </message>
    <message>
        <source>Planen kom aldrig fram till utskriftssystemet, så den kan inte skrivas ut. Den tomma utskriften är borttagen ur kön till skrivaren %1.</source>
        <translation>The plan never reached the printing system, so it cannot be printed. The empty print job has been removed from the queue of the printer %1.</translation>
    </message>
    <message>
        <source>Utskriftskön säger att utskriften till skrivaren %1 är klar, men också att den tappade bort den hos skrivaren, så det går inte att veta om den kom ut på papper.</source>
        <translation>The print queue says the print job for the printer %1 is done, but also that it lost track of it at the printer, so there is no knowing whether it came out on paper.</translation>
    </message>
    <message>
        <source>Utskriften kunde inte tas bort ur kön till skrivaren %1, så den kan fortfarande skrivas ut.</source>
        <translation>The print job could not be removed from the queue of the printer %1, so it may still be printed.</translation>
    </message>
    <message>
        <source>Ansluten till skrivaren.</source>
        <translation>Connected to the printer.</translation>
    </message>
    <message>
        <source>Skrivarens läge går inte att få fram.</source>
        <translation>The printer&apos;s status cannot be read.</translation>
    </message>
    <message>
        <source>Skrivaren används.</source>
        <translation>The printer is in use.</translation>
    </message>
    <message>
        <source>Skrivaren är upptagen.</source>
        <translation>The printer is busy.</translation>
    </message>
    <message>
        <source>Skrivaren är upptagen; försöker igen om 10 sekunder.</source>
        <translation>The printer is busy; trying again in 10 seconds.</translation>
    </message>
    <message>
        <source>Skickar till skrivaren.</source>
        <translation>Sending to the printer.</translation>
    </message>
    <message>
        <source>Förbereder utskriften.</source>
        <translation>Preparing the print job.</translation>
    </message>
    <message>
        <source>Väntar på att utskriften blir klar.</source>
        <translation>Waiting for the print job to finish.</translation>
    </message>
    <message>
        <source>Utskriftskön till skrivaren %1 håller kvar planen till %2. Då skrivs den ut av sig själv, om ingen tar bort den innan dess.</source>
        <translation>The print queue of the printer %1 holds the plan back until %2. Then it prints by itself, unless someone removes it before.</translation>
    </message>
    <message>
        <source>Planen väntar i utskriftskön till skrivaren %1 och har inte skrivits ut än.</source>
        <translation>The plan is waiting in the print queue of the printer %1 and has not been printed yet.</translation>
    </message>
    <message>
        <source>Inga skrivare</source>
        <translation>No printers</translation>
    </message>
    <message>
        <source>Utskriftssystemet har inga skrivare att skriva ut på.

Vill du spara planen som en PDF-fil i stället?</source>
        <translation>The printing system has no printers to print on.

Do you want to save the plan as a PDF file instead?</translation>
    </message>
    <message>
        <source>Planen skickades till %1.</source>
        <translation>The plan was sent to %1.</translation>
    </message>
    <message>
        <source>dykplan-%1.pdf</source>
        <translation>diveplan-%1.pdf</translation>
    </message>
    <message>
        <source>dykplan-%1-%2.pdf</source>
        <translation>diveplan-%1-%2.pdf</translation>
    </message>
    <message>
        <source>dykkort-%1.pdf</source>
        <translation>divecards-%1.pdf</translation>
    </message>
    <message>
        <source>dykkort-%1-%2.pdf</source>
        <translation>divecards-%1-%2.pdf</translation>
    </message>
    <message>
        <source>Förbindelsen med utskriftssystemet bröts innan det hann svara.</source>
        <translation>The connection to the print system broke before it answered.</translation>
    </message>
    <message>
        <source>Skrivaren %1 togs bort medan utskriftskön höll kvar planen, så planen skrevs inte ut.</source>
        <translation>The printer %1 was removed while the print queue held the plan, so the plan was not printed.</translation>
    </message>
    <message>
        <source>Osäkert om planen skrevs ut</source>
        <translation>Not known whether the plan printed</translation>
    </message>
    <message>
        <source>Planen togs bort ur kön</source>
        <translation>The plan was removed from the queue</translation>
    </message>
    <message>
        <source>Utskriften till skrivaren %1 är nu borttagen ur kön, så planen skrivs inte ut. Det ersätter det tidigare beskedet att den inte gick att ta bort och kunde skrivas ut ändå.

Vill du spara planen som en PDF-fil?</source>
        <translation>The print job for the printer %1 has now been removed from the queue, so the plan will not be printed. This replaces the earlier message that it could not be removed and might still be printed.

Do you want to save the plan as a PDF file?</translation>
    </message>
    <message>
        <source>Skrivaren %1 sparar inga uppgifter om utskrifter som den är klar med. Att planen har skrivits ut vet utskriftskön av att skrivaren tog emot den hel och svarade hela tiden medan den skrevs ut.</source>
        <translation>The printer %1 keeps no record of the jobs it has finished. The print queue knows the plan was printed because the printer took it whole and answered throughout while it printed.</translation>
    </message>
</context>
<context>
    <name>PrinterDialog</name>
    <message>
        <source>%1 × %2 mm</source>
        <translation>%1 × %2 mm</translation>
    </message>
    <message>
        <source>Skriv ut planen</source>
        <translation>Print the plan</translation>
    </message>
    <message>
        <source>&amp;Skrivare:</source>
        <translation>&amp;Printer:</translation>
    </message>
    <message>
        <source>&amp;Papper:</source>
        <translation>P&amp;aper:</translation>
    </message>
    <message>
        <source>&amp;Kopior:</source>
        <translation>&amp;Copies:</translation>
    </message>
    <message>
        <source>Skriv &amp;ut</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Avbryt</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>SecondDiveScreen</name>
    <message>
        <source>Signalflagga A</source>
        <translation>Signal flag A</translation>
    </message>
    <message>
        <source>Kodflaggan A: vit vid stången och blå med svalstjärt</source>
        <translation>Code flag A: white at the staff and blue with a swallowtail</translation>
    </message>
    <message>
        <source>Signalflagga A, spegelvänd</source>
        <translation>Signal flag A, mirrored</translation>
    </message>
    <message>
        <source>Kodflaggan A spegelvänd: blå svalstjärt till vänster, vit till höger</source>
        <translation>Code flag A mirrored: blue swallowtail on the left, white on the right</translation>
    </message>
    <message>
        <source>Ny grupp</source>
        <translation>New group</translation>
    </message>
    <message>
        <source>Bokstavsgruppen efter ytintervallet</source>
        <translation>The letter group after the surface interval</translation>
    </message>
    <message>
        <source>NY GRUPP</source>
        <translation>New group</translation>
    </message>
    <message>
        <source>Välj djupet på ditt andra dyk</source>
        <translation>Choose the depth of dive 2</translation>
    </message>
    <message>
        <source>Djup för andra dyket, grupp A</source>
        <translation>Depth of the second dive, group A</translation>
    </message>
    <message>
        <source>Djup för andra dyket, grupp B</source>
        <translation>Depth of the second dive, group B</translation>
    </message>
    <message>
        <source>Djup för andra dyket, grupp C</source>
        <translation>Depth of the second dive, group C</translation>
    </message>
    <message>
        <source>Djup för andra dyket, grupp D</source>
        <translation>Depth of the second dive, group D</translation>
    </message>
    <message>
        <source>Djup för andra dyket, grupp E</source>
        <translation>Depth of the second dive, group E</translation>
    </message>
    <message>
        <source>Djup för andra dyket, grupp F</source>
        <translation>Depth of the second dive, group F</translation>
    </message>
    <message>
        <source>Djup för andra dyket, grupp G</source>
        <translation>Depth of the second dive, group G</translation>
    </message>
    <message>
        <source>Djup för andra dyket, grupp H</source>
        <translation>Depth of the second dive, group H</translation>
    </message>
    <message>
        <source>Djup för andra dyket, grupp I</source>
        <translation>Depth of the second dive, group I</translation>
    </message>
    <message>
        <source>Djup för andra dyket, grupp J</source>
        <translation>Depth of the second dive, group J</translation>
    </message>
    <message>
        <source>Djup för andra dyket, grupp K</source>
        <translation>Depth of the second dive, group K</translation>
    </message>
    <message>
        <source>Djup för andra dyket, grupp L</source>
        <translation>Depth of the second dive, group L</translation>
    </message>
    <message>
        <source>Tillbaka till dyk1</source>
        <translation>Back to dive 1</translation>
    </message>
    <message>
        <source>Avsluta</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Justerad maximal dyktid (AMDT)</source>
        <translation>Adjusted maximum dive time (AMDT)</translation>
    </message>
    <message>
        <source>Kvarvarande kväveöverskott (RNT)</source>
        <translation>Residual nitrogen time (RNT)</translation>
    </message>
    <message>
        <source>Skriv ut</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Välj här hur djupt det andra dyket kommer att bli. Så ser du din nya maximala dyktid i AMDT rutan</source>
        <translation>Choose here how deep the second dive will be. Then you see your new maximum dive time in the AMDT box</translation>
    </message>
    <message>
        <source>Instruktion</source>
        <translation>Instructions</translation>
    </message>
    <message>
        <source>Dyktabell VELKOR (andra dyket)</source>
        <translation>Dive Table VELKOR (second dive)</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Förhandsgranska…</source>
        <translation>Preview…</translation>
    </message>
    <message>
        <source>Spara som PDF…</source>
        <translation>Save as PDF…</translation>
    </message>
    <message>
        <source>Kopiera plan</source>
        <translation>Copy plan</translation>
    </message>
    <message>
        <source>Ingen ny grupp: ytintervallet är inte valt för den bokstavsgrupp som första dyket ger. Gå tillbaka med ”Tillbaka till dyk1”, välj djup och dyktid, klicka på ”Klicka här när du har bestämt djup och tid för ditt första dyk” och välj ytintervallet i listan som då visas. Tryck sedan på ”Fortsätt -&gt;”.</source>
        <translation>No new group: the surface interval has not been chosen for the letter group that the first dive gives. Go back with “Back to dive 1”, choose depth and dive time, click “Click here when depth and time of your first dive are chosen” and choose the surface interval in the list that then shows. Then press “Continue -&gt;”.</translation>
    </message>
    <message>
        <source>Planen är kopierad.</source>
        <translation>Copied to the clipboard.</translation>
    </message>
    <message>
        <source>Skrivet, inte valt ur tabellen: välj i listan.</source>
        <translation>Typed, not picked from the table: pick from the list.</translation>
    </message>
    <message>
        <source>Utskrift skickad</source>
        <translation>Print job sent</translation>
    </message>
    <message>
        <source>Vilken skrivare planen senast skickades till</source>
        <translation>Which printer the plan was last sent to</translation>
    </message>
    <message>
        <source>Skrivet för hand, inte ur tabellen.</source>
        <translation>Typed by hand, not from the table.</translation>
    </message>
    <message>
        <source>Ingen ny grupp: djupet och dyktiden för första dyket är inte valda ur listorna, så det ger ingen bokstavsgrupp. Gå tillbaka med ”Tillbaka till dyk1”, välj djup och dyktid i listorna, klicka på ”Klicka här när du har bestämt djup och tid för ditt första dyk” och välj ytintervallet i listan som då visas. Tryck sedan på ”Fortsätt -&gt;”.</source>
        <translation>No new group: the depth and the dive time of the first dive are not chosen from the lists, so they give no letter group. Go back with “Back to dive 1”, choose depth and dive time in the lists, click “Click here when depth and time of your first dive are chosen” and choose the surface interval in the list that then shows. Then press “Continue -&gt;”.</translation>
    </message>
    <message>
        <source>Ingen ny grupp</source>
        <translation>No new group</translation>
    </message>
    <message>
        <source>Varför det inte finns någon ny grupp, och hur man får en</source>
        <translation>Why there is no new group, and how to get one</translation>
    </message>
</context>
<context>
    <name>TableTexts</name>
    <message>
        <source>Beräknad dyktid på 12 meter</source>
        <translation>Planned dive time at 12 metres</translation>
    </message>
    <message>
        <source>Beräknad dyktid på 15 meter</source>
        <translation>Planned dive time at 15 metres</translation>
    </message>
    <message>
        <source>Beräknad dyktid på 18 meter</source>
        <translation>Planned dive time at 18 metres</translation>
    </message>
    <message>
        <source>Beräknad dyktid på 21 meter</source>
        <translation>Planned dive time at 21 metres</translation>
    </message>
    <message>
        <source>Beräknad dyktid på 24 meter</source>
        <translation>Planned dive time at 24 metres</translation>
    </message>
    <message>
        <source>Beräknad dyktid på 27 meter</source>
        <translation>Planned dive time at 27 metres</translation>
    </message>
    <message>
        <source>Beräknad dyktid på 30 meter</source>
        <translation>Planned dive time at 30 metres</translation>
    </message>
    <message>
        <source>Beräknad dyktid på 33 meter</source>
        <translation>Planned dive time at 33 metres</translation>
    </message>
    <message>
        <source>Beräknad dyktid på 36 meter</source>
        <translation>Planned dive time at 36 metres</translation>
    </message>
    <message>
        <source>Beräknad dyktid på 39 meter</source>
        <translation>Planned dive time at 39 metres</translation>
    </message>
    <message>
        <source>130 minuter är maxtiden på djup <byte value="xd"/>
12 meter. Om din totala dyktid överskrider maximal dyktid med upp till 20 min <byte value="xd"/>
så måste du <byte value="xd"/>
göra ett säkerhetsstopp på 5 meters <byte value="xd"/>
djup i 5 minuter innan du fortsätter din <byte value="xd"/>
uppstigning.<byte value="xd"/>
</source>
        <translation>130 minutes is the maximum time <byte value="xd"/>
at a depth of 12 metres. If your total dive time exceeds the maximum dive time by up to 20 min <byte value="xd"/>
you must <byte value="xd"/>
make a safety stop at a depth of <byte value="xd"/>
5 metres for 5 minutes before you continue your <byte value="xd"/>
ascent.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>80 minuter är maxtiden på djup <byte value="xd"/>
mellan 12 - 15 meter. Om din totala dyktid överskrider maximal dyktid med upp till 20 min <byte value="xd"/>
så måste du <byte value="xd"/>
göra ett säkerhetsstopp på 5 meters <byte value="xd"/>
djup i 5 minuter innan du fortsätter din uppstigning.<byte value="xd"/>
</source>
        <translation>80 minutes is the maximum time <byte value="xd"/>
at depths between 12 - 15 metres. If your total dive time exceeds the maximum dive time by up to 20 min <byte value="xd"/>
you must <byte value="xd"/>
make a safety stop at a depth of <byte value="xd"/>
5 metres for 5 minutes before you continue your ascent.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>55 minuter är maxtiden på djup <byte value="xd"/>
mellan 15 - 18 meter. Om din totala dyktid överskrider maximal dyktid med upp till 5 min <byte value="xd"/>
så måste du <byte value="xd"/>
göra ett säkerhetsstopp på 5 meters <byte value="xd"/>
djup i 5 minuter. Om du överskrider <byte value="xd"/>
maximal dyktid med mellan 5 - 25 <byte value="xd"/>
min måste ditt säkerhetsstopp vara <byte value="xd"/>
minst 7 min innan du fortsätter din <byte value="xd"/>
uppstigning.<byte value="xd"/>
</source>
        <translation>55 minutes is the maximum time <byte value="xd"/>
at depths between 15 - 18 metres. If your total dive time exceeds the maximum dive time by up to 5 min <byte value="xd"/>
you must <byte value="xd"/>
make a safety stop at a depth of <byte value="xd"/>
5 metres for 5 minutes. If you exceed the <byte value="xd"/>
maximum dive time by between 5 - 25 <byte value="xd"/>
min your safety stop must be <byte value="xd"/>
at least 7 min before you continue your <byte value="xd"/>
ascent.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>45 minuter är maxtiden på djup <byte value="xd"/>
mellan 18 - 21 meter. Om din totala dyktid överskrider maximal dyktid med upp till 5 min <byte value="xd"/>
så måste du <byte value="xd"/>
göra ett säkerhetsstopp på 5 meters <byte value="xd"/>
djup i 5 minuter. Om du överskrider <byte value="xd"/>
maximal dyktid med mellan 5 - 15 <byte value="xd"/>
min måste ditt säkerhetsstopp vara <byte value="xd"/>
minst 8 min innan du fortsätter din <byte value="xd"/>
uppstigning.  Om du överskrider <byte value="xd"/>
maximal dyktid med mellan 15 - 25 <byte value="xd"/>
min måste ditt säkerhetsstopp vara <byte value="xd"/>
minst 14 min innan du fortsätter din <byte value="xd"/>
uppstigning.<byte value="xd"/>
</source>
        <translation>45 minutes is the maximum time <byte value="xd"/>
at depths between 18 - 21 metres. If your total dive time exceeds the maximum dive time by up to 5 min <byte value="xd"/>
you must <byte value="xd"/>
make a safety stop at a depth of <byte value="xd"/>
5 metres for 5 minutes. If you exceed the <byte value="xd"/>
maximum dive time by between 5 - 15 <byte value="xd"/>
min your safety stop must be <byte value="xd"/>
at least 8 min before you continue your <byte value="xd"/>
ascent.  If you exceed the <byte value="xd"/>
maximum dive time by between 15 - 25 <byte value="xd"/>
min your safety stop must be <byte value="xd"/>
at least 14 min before you continue your <byte value="xd"/>
ascent.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>35 minuter är maxtiden på djup <byte value="xd"/>
mellan 21 - 24 meter. Om din totala dyktid överskrider maximal dyktid med upp till 5 min <byte value="xd"/>
så måste du <byte value="xd"/>
göra ett säkerhetsstopp på 5 meters <byte value="xd"/>
djup i 5 minuter. Om du överskrider <byte value="xd"/>
maximal dyktid med mellan 5 - 15 <byte value="xd"/>
min måste ditt säkerhetsstopp vara <byte value="xd"/>
minst 10 min innan du fortsätter din <byte value="xd"/>
uppstigning.  Om du överskrider <byte value="xd"/>
maximal dyktid med mellan 15 - 25 <byte value="xd"/>
min måste ditt säkerhetsstopp vara <byte value="xd"/>
minst 17 min innan du fortsätter din <byte value="xd"/>
uppstigning.<byte value="xd"/>
</source>
        <translation>35 minutes is the maximum time <byte value="xd"/>
at depths between 21 - 24 metres. If your total dive time exceeds the maximum dive time by up to 5 min <byte value="xd"/>
you must <byte value="xd"/>
make a safety stop at a depth of <byte value="xd"/>
5 metres for 5 minutes. If you exceed the <byte value="xd"/>
maximum dive time by between 5 - 15 <byte value="xd"/>
min your safety stop must be <byte value="xd"/>
at least 10 min before you continue your <byte value="xd"/>
ascent.  If you exceed the <byte value="xd"/>
maximum dive time by between 15 - 25 <byte value="xd"/>
min your safety stop must be <byte value="xd"/>
at least 17 min before you continue your <byte value="xd"/>
ascent.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>25 minuter är maxtiden på djup <byte value="xd"/>
mellan 24 - 27 meter. Om din totala dyktid överskrider maximal dyktid med upp till 5 min <byte value="xd"/>
så måste du <byte value="xd"/>
göra ett säkerhetsstopp på 5 meters <byte value="xd"/>
djup i 5 minuter. Om du överskrider <byte value="xd"/>
maximal dyktid med mellan 5 - 15 <byte value="xd"/>
min måste ditt säkerhetsstopp vara <byte value="xd"/>
minst 7 min innan du fortsätter din <byte value="xd"/>
uppstigning.  Om du överskrider <byte value="xd"/>
maximal dyktid med mellan 15 - 25 <byte value="xd"/>
min måste ditt säkerhetsstopp vara <byte value="xd"/>
minst 18 min innan du fortsätter din <byte value="xd"/>
uppstigning.<byte value="xd"/>
</source>
        <translation>25 minutes is the maximum time <byte value="xd"/>
at depths between 24 - 27 metres. If your total dive time exceeds the maximum dive time by up to 5 min <byte value="xd"/>
you must <byte value="xd"/>
make a safety stop at a depth of <byte value="xd"/>
5 metres for 5 minutes. If you exceed the <byte value="xd"/>
maximum dive time by between 5 - 15 <byte value="xd"/>
min your safety stop must be <byte value="xd"/>
at least 7 min before you continue your <byte value="xd"/>
ascent.  If you exceed the <byte value="xd"/>
maximum dive time by between 15 - 25 <byte value="xd"/>
min your safety stop must be <byte value="xd"/>
at least 18 min before you continue your <byte value="xd"/>
ascent.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>22 minuter är maxtiden på djup <byte value="xd"/>
mellan 27 - 30 meter. Om din totala dyktid överskrider maximal dyktid med upp till 3 min <byte value="xd"/>
så måste du <byte value="xd"/>
göra ett säkerhetsstopp på 5 meters <byte value="xd"/>
djup i 5 minuter. Om du överskrider <byte value="xd"/>
maximal dyktid med mellan 3 - 18 <byte value="xd"/>
min måste ditt säkerhetsstopp vara <byte value="xd"/>
minst 15 min innan du fortsätter din <byte value="xd"/>
uppstigning. <byte value="xd"/>
</source>
        <translation>22 minutes is the maximum time <byte value="xd"/>
at depths between 27 - 30 metres. If your total dive time exceeds the maximum dive time by up to 3 min <byte value="xd"/>
you must <byte value="xd"/>
make a safety stop at a depth of <byte value="xd"/>
5 metres for 5 minutes. If you exceed the <byte value="xd"/>
maximum dive time by between 3 - 18 <byte value="xd"/>
min your safety stop must be <byte value="xd"/>
at least 15 min before you continue your <byte value="xd"/>
ascent. <byte value="xd"/>
</translation>
    </message>
    <message>
        <source>15 minuter är maxtiden på djup <byte value="xd"/>
mellan 30-33 meter. Om din totala <byte value="xd"/>
dyktid överskrider maximal dyktid <byte value="xd"/>
med upp till 5 min <byte value="xd"/>
så måste du <byte value="xd"/>
göra ett säkerhetsstopp på 5 meters <byte value="xd"/>
djup i 5 minuter. Om du överskrider <byte value="xd"/>
maximal dyktid med mellan  5 - 15 <byte value="xd"/>
min måste ditt säkerhetsstopp vara <byte value="xd"/>
minst 7 min innan du fortsätter din <byte value="xd"/>
uppstigning.<byte value="xd"/>
</source>
        <translation>15 minutes is the maximum time <byte value="xd"/>
at depths between 30-33 metres. If your total <byte value="xd"/>
dive time exceeds the maximum dive time <byte value="xd"/>
by up to 5 min <byte value="xd"/>
you must <byte value="xd"/>
make a safety stop at a depth of <byte value="xd"/>
5 metres for 5 minutes. If you exceed the <byte value="xd"/>
maximum dive time by between  5 - 15 <byte value="xd"/>
min your safety stop must be <byte value="xd"/>
at least 7 min before you continue your <byte value="xd"/>
ascent.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>12 minuter är maxtiden på djup <byte value="xd"/>
mellan 33 - 36 meter. Om din totala dyktid överskrider maximal dyktid med upp till 3 min <byte value="xd"/>
så måste du <byte value="xd"/>
göra ett säkerhetsstopp på 5 meters <byte value="xd"/>
djup i 5 minuter. Om du överskrider <byte value="xd"/>
maximal dyktid med mellan 3 - 13 <byte value="xd"/>
min måste ditt säkerhetsstopp vara <byte value="xd"/>
minst 6 min innan du fortsätter din <byte value="xd"/>
uppstigning.  Om du överskrider <byte value="xd"/>
maximal dyktid med mellan 13 - 18 <byte value="xd"/>
min måste ditt säkerhetsstopp vara <byte value="xd"/>
minst 14 min innan du fortsätter din <byte value="xd"/>
uppstigning.<byte value="xd"/>
</source>
        <translation>12 minutes is the maximum time <byte value="xd"/>
at depths between 33 - 36 metres. If your total dive time exceeds the maximum dive time by up to 3 min <byte value="xd"/>
you must <byte value="xd"/>
make a safety stop at a depth of <byte value="xd"/>
5 metres for 5 minutes. If you exceed the <byte value="xd"/>
maximum dive time by between 3 - 13 <byte value="xd"/>
min your safety stop must be <byte value="xd"/>
at least 6 min before you continue your <byte value="xd"/>
ascent.  If you exceed the <byte value="xd"/>
maximum dive time by between 13 - 18 <byte value="xd"/>
min your safety stop must be <byte value="xd"/>
at least 14 min before you continue your <byte value="xd"/>
ascent.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>8 minuter är maxtiden på djup <byte value="xd"/>
mellan 36 - 39 meter. Om din totala <byte value="xd"/>
dyktid överskrider maximal dyktid <byte value="xd"/>
med upp till 2 min <byte value="xd"/>
så måste du <byte value="xd"/>
göra ett säkerhetsstopp på 5 meters <byte value="xd"/>
djup i 5 minuter. Om du överskrider <byte value="xd"/>
maximal dyktid med mellan 2 - 17 <byte value="xd"/>
min måste ditt säkerhetsstopp vara <byte value="xd"/>
minst 10 min innan du fortsätter din <byte value="xd"/>
uppstigning. <byte value="xd"/>
</source>
        <translation>8 minutes is the maximum time <byte value="xd"/>
at depths between 36 - 39 metres. If your total <byte value="xd"/>
dive time exceeds the maximum dive time <byte value="xd"/>
by up to 2 min <byte value="xd"/>
you must <byte value="xd"/>
make a safety stop at a depth of <byte value="xd"/>
5 metres for 5 minutes. If you exceed the <byte value="xd"/>
maximum dive time by between 2 - 17 <byte value="xd"/>
min your safety stop must be <byte value="xd"/>
at least 10 min before you continue your <byte value="xd"/>
ascent. <byte value="xd"/>
</translation>
    </message>
    <message>
        <source>0 min (dyk grundare)</source>
        <translation>0 min (dive shallower)</translation>
    </message>
    <message>
        <source>0 min   (dyk grundare eller vänta längre innan du dyker igen)</source>
        <translation>0 min   (dive shallower or wait longer before you dive again)</translation>
    </message>
    <message>
        <source>0 min   (Vänta minst 32 min innan du dyker igen)</source>
        <translation>0 min   (Wait at least 32 min before you dive again)</translation>
    </message>
    <message>
        <source>0 min   (Vänta minst 50 min innan du dyker igen)</source>
        <translation>0 min   (Wait at least 50 min before you dive again)</translation>
    </message>
    <message>
        <source>0 min   (Vänta minst 1:05 tim innan du dyker igen)</source>
        <translation>0 min   (Wait at least 1:05 h before you dive again)</translation>
    </message>
</context>
</TS>
