Fonctionnalité: F
